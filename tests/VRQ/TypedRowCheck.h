#pragma once
// Shared pieces of the typed access tests of the fields, deformers and
// shading nodes: a document to make nodes in, and the checks that nodes of
// another class and ids outside a table reach nothing.
#include "TestSupport.h"
#include "TypedAccessSupport.h"

namespace VRQTest {

// A document to make the nodes of a case in, by type id.
class TypedAccessTest : public LibraryTest {
protected:
    VRQ::XBase* Make(int typeId, const char* name = nullptr) {
        VRQ::XBase* node = model.CreateNode(typeId);
        EXPECT_NE(nullptr, node) << typeId;
        if (node && name) model.SetNodeName(node, name);
        return node;
    }
    VRQ::XModel model;
};

// Through the node's accessor: a node of another class (at two ids), a null
// node, and ids 0, -1 and one past the class's count reach nothing.
inline void ExpectNothingBeyondTheClass(VRQ::XBase* node, VRQ::XBase* other, int32_t id, int32_t otherId) {
    const VRQ::XPropertyAccessor& accessor = node->GetPropertyAccessor();
    ExpectNoTypedAccess(accessor, other, id);
    ExpectNoTypedAccess(accessor, other, otherId);
    ExpectNoTypedAccess(accessor, nullptr, id);
    for (int32_t outside : {0, -1, accessor.GetNumProperties() + 1}) ExpectNoTypedAccess(accessor, node, outside);
}

// A value set through the typed operation of its type reads back.
template <class T>
void ExpectSetAndReadBack(VRQ::XBase* node, int32_t id, const T& value) {
    const VRQ::XPropertyAccessor& accessor = node->GetPropertyAccessor();
    EXPECT_TRUE(accessor.SetProperty(node, id, value)) << "set " << id;
    T out{};
    EXPECT_TRUE(accessor.GetProperty(node, id, out)) << "get " << id;
    EXPECT_TRUE(out == value) << "read back " << id;
}

} // namespace VRQTest
