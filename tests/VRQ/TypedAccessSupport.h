#pragma once
// Shared checks of typed property access.
#include "TestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace VRQTest {

// Every typed operation of the accessor, with the given node and id: each
// setter must refuse and each getter must refuse and leave its out alone.
inline void ExpectNoTypedAccess(const VRQ::XPropertyAccessor& accessor, VRQ::XBase* node, int32_t id) {
    VRQ::XBase* other = node;
    VRQ::XArray<VRQ::XBase*> nodes = ArrayOf<VRQ::XBase*>({node});
    VRQ::XMatrix matrix;
    matrix.m[3][0] = 7;
    int32_t integer = -5;
    uint32_t unsignedValue = 9;
    VRQ::XArray<int32_t> integers = ArrayOf<int32_t>({1, 2});
    VRQ::XArray<VRQ::XVector3> vectors = ArrayOf<VRQ::XVector3>({VRQ::XVector3(1, 2, 3)});
    VRQ::XArray<float> floats = ArrayOf<float>({0.5f});
    std::string text = "kept";
    VRQ::XColour colour(0.1f, 0.2f, 0.3f, 0.4f);
    float number = 2.5f;
    bool flag = true;
    VRQ::XVector3 vector(4, 5, 6);
    VRQ::XQuaternion rotation(0, 1, 0, 0);

    EXPECT_FALSE(accessor.SetProperty(node, id, nodes));
    EXPECT_FALSE(accessor.SetProperty(node, id, other));
    EXPECT_FALSE(accessor.SetProperty(node, id, matrix));
    EXPECT_FALSE(accessor.SetProperty(node, id, integer));
    EXPECT_FALSE(accessor.SetProperty(node, id, unsignedValue));
    EXPECT_FALSE(accessor.SetProperty(node, id, integers));
    EXPECT_FALSE(accessor.SetProperty(node, id, vectors));
    EXPECT_FALSE(accessor.SetProperty(node, id, floats));
    EXPECT_FALSE(accessor.SetProperty(node, id, text));
    EXPECT_FALSE(accessor.SetProperty(node, id, colour));
    EXPECT_FALSE(accessor.SetProperty(node, id, number));
    EXPECT_FALSE(accessor.SetProperty(node, id, flag));
    EXPECT_FALSE(accessor.SetProperty(node, id, vector));
    EXPECT_FALSE(accessor.SetProperty(node, id, rotation));

    EXPECT_FALSE(accessor.GetProperty(node, id, nodes));
    EXPECT_FALSE(accessor.GetProperty(node, id, other));
    EXPECT_FALSE(accessor.GetProperty(node, id, matrix));
    EXPECT_FALSE(accessor.GetProperty(node, id, integer));
    EXPECT_FALSE(accessor.GetProperty(node, id, unsignedValue));
    EXPECT_FALSE(accessor.GetProperty(node, id, vectors));
    EXPECT_FALSE(accessor.GetProperty(node, id, integers));
    EXPECT_FALSE(accessor.GetProperty(node, id, floats));
    EXPECT_FALSE(accessor.GetProperty(node, id, text));
    EXPECT_FALSE(accessor.GetProperty(node, id, colour));
    EXPECT_FALSE(accessor.GetProperty(node, id, number));
    EXPECT_FALSE(accessor.GetProperty(node, id, flag));
    EXPECT_FALSE(accessor.GetProperty(node, id, vector));
    EXPECT_FALSE(accessor.GetProperty(node, id, rotation));

    EXPECT_EQ(1u, nodes.Size());
    EXPECT_EQ(node, nodes[0]);
    EXPECT_EQ(node, other);
    EXPECT_EQ(7, matrix.m[3][0]);
    EXPECT_EQ(-5, integer);
    EXPECT_EQ(9u, unsignedValue);
    EXPECT_EQ(2u, integers.Size());
    EXPECT_EQ(1u, vectors.Size());
    EXPECT_TRUE(vectors[0] == VRQ::XVector3(1, 2, 3));
    EXPECT_EQ(1u, floats.Size());
    EXPECT_EQ("kept", text);
    EXPECT_TRUE(colour == VRQ::XColour(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(2.5f, number);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(vector == VRQ::XVector3(4, 5, 6));
    EXPECT_TRUE(rotation == VRQ::XQuaternion(0, 1, 0, 0));
}


// What the typed operations of one row answer, where that is not a plain
// set-then-read-back.
enum class RowAnswer {
    kStored,      // the set value reads back
    kGetOnly,     // the setter refuses, the getter answers
    kNoOp,        // the setter answers true and changes nothing
    kUnreachable, // both refuse and leave out alone
};

struct RowException {
    const char* name; // the row's property name
    RowAnswer answer;
};

// Nodes that the node-reference and node-list rows are given, by the node
// type a row names (0: any kind, given as a bone).
class RowNodes {
public:
    explicit RowNodes(VRQ::XModel& model) : m_model(model) {}
    // The concrete type made for an abstract kind a row names.
    void Use(int kind, int concreteType) { m_concrete[kind] = concreteType; }
    // Nodes given out for the kind before new ones are made (a chain of joints).
    void Give(int kind, std::initializer_list<VRQ::XBase*> given) {
        for (VRQ::XBase* node : given) m_given[kind].push_back(node);
    }
    VRQ::XBase* Make(int kind) {
        std::vector<VRQ::XBase*>& given = m_given[kind];
        if (!given.empty()) {
            VRQ::XBase* node = given.front();
            given.erase(given.begin());
            return node;
        }
        auto found = m_concrete.find(kind);
        int type = found != m_concrete.end() ? found->second : kind ? kind : VRQ::XBone::kTypeId;
        VRQ::XBase* node = m_model.CreateNode(type);
        EXPECT_NE(nullptr, node) << "no node of type " << type;
        return node;
    }

private:
    VRQ::XModel& m_model;
    std::map<int, int> m_concrete;
    std::map<int, std::vector<VRQ::XBase*>> m_given;
};

namespace detail {

template <class T>
bool operator==(const VRQ::XArray<T>& a, const VRQ::XArray<T>& b) {
    return VectorOf(a) == VectorOf(b);
}

template <class T>
void ExpectRow(const VRQ::XPropertyAccessor& accessor, VRQ::XBase* node, int32_t id, RowAnswer answer,
               const T& value, const T& before) {
    T out = value;
    switch (answer) {
    case RowAnswer::kStored:
        EXPECT_TRUE(accessor.SetProperty(node, id, value));
        out = before;
        EXPECT_TRUE(accessor.GetProperty(node, id, out));
        EXPECT_TRUE(out == value);
        break;
    case RowAnswer::kGetOnly:
        EXPECT_FALSE(accessor.SetProperty(node, id, value));
        EXPECT_TRUE(accessor.GetProperty(node, id, out));
        EXPECT_TRUE(out == before);
        break;
    case RowAnswer::kNoOp:
        EXPECT_TRUE(accessor.SetProperty(node, id, value));
        EXPECT_TRUE(accessor.GetProperty(node, id, out));
        EXPECT_TRUE(out == before);
        break;
    case RowAnswer::kUnreachable:
        EXPECT_FALSE(accessor.SetProperty(node, id, value));
        EXPECT_FALSE(accessor.GetProperty(node, id, out));
        EXPECT_TRUE(out == value);
        break;
    }
}

// A value of the row's type that differs from what the node holds, and what it held.
template <class T, class Make>
void CheckRow(const VRQ::XPropertyAccessor& accessor, VRQ::XBase* node, int32_t id, RowAnswer answer, Make make) {
    T before{};
    bool readable = accessor.GetProperty(node, id, before);
    if (answer == RowAnswer::kUnreachable) {
        EXPECT_FALSE(readable);
        before = T{};
    } else {
        EXPECT_TRUE(readable);
    }
    ExpectRow<T>(accessor, node, id, answer, make(before), before);
}

} // namespace detail

// Every own row of a class (its descriptor table), on a real node: a
// distinctive value is set through the operation the row's type names and
// read back, or the row answers as its exception says.
inline void ExpectOwnRows(VRQ::XBase* node, const VRQ::PropertyDescriptor* rows, size_t count, RowNodes& nodes,
                          std::initializer_list<RowException> exceptions = {}) {
    using namespace VRQ;
    const XPropertyAccessor& accessor = node->GetPropertyAccessor();
    for (size_t r = 0; r < count; ++r) {
        const PropertyDescriptor& row = rows[r];
        RowAnswer answer = RowAnswer::kStored;
        for (const RowException& exception : exceptions)
            if (row.name == exception.name) answer = exception.answer;
        SCOPED_TRACE(std::string(node->GetName()) + "." + std::string(row.name));
        const int32_t id = row.id;
        const float f = 0.25f + 0.5f * float(id);
        switch (row.type) {
        case kPropertyBool:
            detail::CheckRow<bool>(accessor, node, id, answer, [](bool held) { return !held; });
            break;
        case kPropertyFloat:
            detail::CheckRow<float>(accessor, node, id, answer, [f](float held) { return held == f ? f + 1 : f; });
            break;
        case kPropertyInt:
            detail::CheckRow<int32_t>(accessor, node, id, answer,
                                      [id](int32_t held) { return held == -id ? -id - 1 : -id; });
            break;
        case kPropertyUnsigned: // small: some classes take a few codes only
            detail::CheckRow<uint32_t>(accessor, node, id, answer, [](uint32_t held) { return held == 1 ? 2u : 1u; });
            break;
        case kPropertyVector3:
            detail::CheckRow<XVector3>(accessor, node, id, answer,
                                       [f](const XVector3&) { return XVector3(f, -f, 2 * f); });
            break;
        case kPropertyMatrix:
            detail::CheckRow<XMatrix>(accessor, node, id, answer, [f](const XMatrix&) {
                XMatrix m;
                m.m[3][0] = f;
                m.m[1][2] = -f;
                return m;
            });
            break;
        case kPropertyColour:
            detail::CheckRow<XColour>(accessor, node, id, answer,
                                      [f](const XColour&) { return XColour(f / 64, 0.5f, 0.25f, 1); });
            break;
        case kPropertyString:
            detail::CheckRow<std::string>(accessor, node, id, answer,
                                          [id](const std::string&) { return "value " + std::to_string(id); });
            break;
        case kPropertyNode: {
            XBase* made = answer == RowAnswer::kStored ? nodes.Make(row.nodeType) : nullptr;
            detail::CheckRow<XBase*>(accessor, node, id, answer, [made, node](XBase*) { return made ? made : node; });
            break;
        }
        case kPropertyQuaternion:
            detail::CheckRow<XQuaternion>(accessor, node, id, answer,
                                          [](const XQuaternion&) { return XQuaternion(0, 0.6f, 0, 0.8f); });
            break;
        case kPropertyFloatArray: // as many elements as the node holds, or three
            detail::CheckRow<XArray<float>>(accessor, node, id, answer, [f](const XArray<float>& held) {
                XArray<float> a;
                for (uint32_t i = 0; i < (held.Size() ? held.Size() : 3); ++i) a.PushBack(f + float(i));
                return a;
            });
            break;
        case kPropertyVector3Array:
            detail::CheckRow<XArray<XVector3>>(accessor, node, id, answer, [f](const XArray<XVector3>&) {
                return ArrayOf<XVector3>({XVector3(f, 0, 0), XVector3(0, f, 0), XVector3(0, 0, f)});
            });
            break;
        case kPropertyIntArray:
            detail::CheckRow<XArray<int32_t>>(accessor, node, id, answer, [id](const XArray<int32_t>&) {
                return ArrayOf<int32_t>({id, id + 1, 0});
            });
            break;
        case kPropertyNodeList: {
            XArray<XBase*> made;
            if (answer == RowAnswer::kStored) {
                made.PushBack(nodes.Make(row.nodeType));
                made.PushBack(nodes.Make(row.nodeType));
            }
            detail::CheckRow<XArray<XBase*>>(accessor, node, id, answer, [&made, node](const XArray<XBase*>&) {
                return made.Empty() ? ArrayOf<XBase*>({node}) : made;
            });
            break;
        }
        default:
            ADD_FAILURE() << "row of type " << row.type;
        }
    }
}

template <size_t N>
void ExpectOwnRows(VRQ::XBase* node, const VRQ::PropertyDescriptor (&rows)[N], RowNodes& nodes,
                   std::initializer_list<RowException> exceptions = {}) {
    ExpectOwnRows(node, rows, N, nodes, exceptions);
}

// A class's own descriptor rows, for tables of classes whose rows all store.
struct OwnRows {
    template <size_t N>
    OwnRows(const VRQ::PropertyDescriptor (&table)[N]) : rows(table), count(N) {}
    const VRQ::PropertyDescriptor* rows;
    size_t count;
};
struct StoredRowsCase {
    int type; // the node made
    OwnRows rows;
};

// Each case on a fresh node of its type, named after the case's index.
template <class Cases>
void ExpectStoredRows(VRQ::XModel& model, const Cases& cases, RowNodes& nodes) {
    int index = 0;
    for (const StoredRowsCase& c : cases) {
        VRQ::XBase* node = model.CreateNode(c.type);
        ASSERT_NE(nullptr, node) << c.type;
        model.SetNodeName(node, "case" + std::to_string(index++));
        ExpectOwnRows(node, c.rows.rows, c.rows.count, nodes);
    }
}

} // namespace VRQTest
