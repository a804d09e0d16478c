#pragma once
// One check for every own row of a class: a value made for the row's id is set
// through the typed operation the row's descriptor type names and read back
// through its getter. Values differ per id, so a row wired to a neighbour's
// node operation shows.
#include "TestSupport.h"
#include "TypedAccessSupport.h"

#include <string>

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

// The nodes a node-reference or node-list row is given.
struct XReferents {
    VRQ::XBase* first = nullptr;
    VRQ::XBase* second = nullptr;
};

template <class T>
void ExpectSetAndReadBack(VRQ::XBase* node, int32_t id, const T& value) {
    const VRQ::XPropertyAccessor& accessor = node->GetPropertyAccessor();
    EXPECT_TRUE(accessor.SetProperty(node, id, value)) << "set " << id;
    T out{};
    EXPECT_TRUE(accessor.GetProperty(node, id, out)) << "get " << id;
    EXPECT_TRUE(out == value) << "read back " << id;
}

template <class T>
void ExpectSetAndReadBack(VRQ::XBase* node, int32_t id, const VRQ::XArray<T>& value) {
    const VRQ::XPropertyAccessor& accessor = node->GetPropertyAccessor();
    EXPECT_TRUE(accessor.SetProperty(node, id, value)) << "set " << id;
    VRQ::XArray<T> out;
    EXPECT_TRUE(accessor.GetProperty(node, id, out)) << "get " << id;
    EXPECT_EQ(VectorOf(value), VectorOf(out)) << "read back " << id;
}

inline void ExpectOwnRowRoundTrip(VRQ::XBase* node, int32_t id, const XReferents& referents = {}) {
    using namespace VRQ;
    const XPropertyAccessor& accessor = node->GetPropertyAccessor();
    const float f = 0.25f + static_cast<float>(id) / 32.0f; // below 2 pi for every id in use
    switch (accessor.GetPropertyType(id)) {
    case kPropertyBool: {
        bool current = false;
        EXPECT_TRUE(accessor.GetProperty(node, id, current)) << "get " << id;
        ExpectSetAndReadBack(node, id, !current);
        break;
    }
    case kPropertyFloat: ExpectSetAndReadBack(node, id, f); break;
    case kPropertyInt: ExpectSetAndReadBack(node, id, int32_t{-id}); break;
    // 2 or 3: inside every range the classes check.
    case kPropertyUnsigned: ExpectSetAndReadBack(node, id, 2u + static_cast<uint32_t>(id + 1) % 2u); break;
    case kPropertyVector3: ExpectSetAndReadBack(node, id, XVector3(f, -f, 2 * f)); break;
    case kPropertyMatrix: {
        XMatrix m;
        m.m[3][0] = f;
        ExpectSetAndReadBack(node, id, m);
        break;
    }
    case kPropertyColour: ExpectSetAndReadBack(node, id, XColour(f, 0.25f, 0.5f, 0.75f)); break;
    case kPropertyString: ExpectSetAndReadBack(node, id, "file_" + std::to_string(id)); break;
    case kPropertyNode: ExpectSetAndReadBack(node, id, referents.first); break;
    case kPropertyQuaternion: ExpectSetAndReadBack(node, id, XQuaternion(0.5f, -0.5f, 0.5f, f)); break;
    case kPropertyFloatArray: ExpectSetAndReadBack(node, id, ArrayOf<float>({f, f + 1})); break;
    case kPropertyVector3Array: ExpectSetAndReadBack(node, id, ArrayOf<XVector3>({XVector3(f, 0, 0)})); break;
    case kPropertyIntArray: ExpectSetAndReadBack(node, id, ArrayOf<int32_t>({id, id + 1})); break;
    case kPropertyNodeList: ExpectSetAndReadBack(node, id, ArrayOf<XBase*>({referents.first, referents.second})); break;
    default: ADD_FAILURE() << "no property " << id;
    }
}

} // namespace VRQTest
