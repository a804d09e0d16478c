#pragma once
// The accessor classes, written once: the six lookups walk a class's own
// descriptor rows first, then its parent accessor's, up to the base accessor;
// the first matching row ends the walk. Ids count on from the parent's count.
// The typed operations run on the class's typed rows (TypedAccess.h): one
// XServes per value type the class serves; a value type without one is
// simply the parent's.
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "PropertyAccessor.h"
#include "TypedAccess.h"

namespace VRQ {

// The table of a class that has an accessor but no property of its own.
inline constexpr std::array<PropertyDescriptor, 0> kNoProperties{};

// Whether a property of this type refers to nodes (and may name their type).
constexpr bool RefersToNodes(int32_t type) { return type == kPropertyNode || type == kPropertyNodeList; }

// Every row holds a type code, a name, an id from first to last and a node
// type only where it refers to nodes.
template <class Table>
constexpr bool RowsAreWellFormed(const Table& rows, int32_t first, int32_t last) {
    for (const PropertyDescriptor& row : rows)
        if (row.type < kPropertyBool || row.type > kPropertyNodeList || row.name.empty() || row.id < first ||
            row.id > last || (!RefersToNodes(row.type) && row.nodeType != 0))
            return false;
    return true;
}

// The property type a typed operation of this value type serves.
template <class Value>
constexpr int32_t kPropertyTypeOf = kPropertyNone;
template <> inline constexpr int32_t kPropertyTypeOf<bool> = kPropertyBool;
template <> inline constexpr int32_t kPropertyTypeOf<float> = kPropertyFloat;
template <> inline constexpr int32_t kPropertyTypeOf<int32_t> = kPropertyInt;
template <> inline constexpr int32_t kPropertyTypeOf<uint32_t> = kPropertyUnsigned;
template <> inline constexpr int32_t kPropertyTypeOf<XVector3> = kPropertyVector3;
template <> inline constexpr int32_t kPropertyTypeOf<XMatrix> = kPropertyMatrix;
template <> inline constexpr int32_t kPropertyTypeOf<XColour> = kPropertyColour;
template <> inline constexpr int32_t kPropertyTypeOf<std::string> = kPropertyString;
template <> inline constexpr int32_t kPropertyTypeOf<XBase*> = kPropertyNode;
template <> inline constexpr int32_t kPropertyTypeOf<XQuaternion> = kPropertyQuaternion;
template <> inline constexpr int32_t kPropertyTypeOf<XArray<float>> = kPropertyFloatArray;
template <> inline constexpr int32_t kPropertyTypeOf<XArray<XVector3>> = kPropertyVector3Array;
template <> inline constexpr int32_t kPropertyTypeOf<XArray<int32_t>> = kPropertyIntArray;
template <> inline constexpr int32_t kPropertyTypeOf<XArray<XBase*>> = kPropertyNodeList;

// Every typed row serves one of the class's own properties under its type;
// the integer arrays may also answer the float-array operations.
template <class Serves, class Table>
constexpr bool ServesOwnProperties(const Table& own) {
    constexpr int32_t type = kPropertyTypeOf<typename Serves::ValueType>;
    for (const auto& row : Serves::kRows) {
        bool found = false;
        for (const PropertyDescriptor& property : own)
            if (property.id == row.id &&
                (property.type == type || (type == kPropertyFloatArray && property.type == kPropertyIntArray)))
                found = true;
        if (!found) return false;
    }
    return true;
}

// The XServes of the value type among Typed; void when there is none.
template <class Value, class... Typed>
struct XServesFor {
    using Type = void;
};
template <class Value, class First, class... Rest>
struct XServesFor<Value, First, Rest...> {
    using Type = std::conditional_t<std::is_same_v<typename First::ValueType, Value>, First,
                                    typename XServesFor<Value, Rest...>::Type>;
};

// Node is the node class the accessor belongs to; Rows its own table (an
// array of PropertyDescriptor, possibly empty) in table order; Typed its
// typed rows, at most one XServes per value type.
template <class Parent, class Node, const auto& Rows, class... Typed>
class XTableAccessor : public Parent {
public:
    using NodeClass = Node;
    static constexpr int32_t kOwnRows = static_cast<int32_t>(std::size(Rows));
    static constexpr int32_t kNumProperties = Parent::kNumProperties + kOwnRows;

    constexpr XTableAccessor() = default;

    static_assert(RowsAreWellFormed(Rows, Parent::kNumProperties + 1, kNumProperties),
                  "a property row of this class is malformed");
    static_assert((std::is_same_v<typename Typed::NodeClass, Node> && ...), "typed rows are of this node class");
    static_assert((std::is_same_v<typename XServesFor<typename Typed::ValueType, Typed...>::Type, Typed> && ...),
                  "one XServes per value type");
    static_assert((ServesOwnProperties<Typed>(Rows) && ...), "a typed row serves no own property of its type");

    bool SetProperty(XBase* node, int32_t id, const XArray<XBase*>& value) const override {
        return Set(node, id, value);
    }
    bool SetProperty(XBase* node, int32_t id, XBase* const& value) const override { return Set(node, id, value); }
    bool SetProperty(XBase* node, int32_t id, const XMatrix& value) const override { return Set(node, id, value); }
    bool SetProperty(XBase* node, int32_t id, const int32_t& value) const override { return Set(node, id, value); }
    bool SetProperty(XBase* node, int32_t id, const uint32_t& value) const override { return Set(node, id, value); }
    bool SetProperty(XBase* node, int32_t id, const XArray<int32_t>& value) const override {
        return Set(node, id, value);
    }
    bool SetProperty(XBase* node, int32_t id, const XArray<XVector3>& value) const override {
        return Set(node, id, value);
    }
    bool SetProperty(XBase* node, int32_t id, const XArray<float>& value) const override {
        return Set(node, id, value);
    }
    bool SetProperty(XBase* node, int32_t id, const std::string& value) const override { return Set(node, id, value); }
    bool SetProperty(XBase* node, int32_t id, const XColour& value) const override { return Set(node, id, value); }
    bool SetProperty(XBase* node, int32_t id, const float& value) const override { return Set(node, id, value); }
    bool SetProperty(XBase* node, int32_t id, const bool& value) const override { return Set(node, id, value); }
    bool SetProperty(XBase* node, int32_t id, const XVector3& value) const override { return Set(node, id, value); }
    bool SetProperty(XBase* node, int32_t id, const XQuaternion& value) const override { return Set(node, id, value); }

    bool GetProperty(XBase* node, int32_t id, XArray<XBase*>& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, XBase*& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, XMatrix& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, int32_t& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, uint32_t& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, XArray<XVector3>& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, XArray<int32_t>& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, XArray<float>& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, std::string& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, XColour& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, float& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, bool& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, XVector3& out) const override { return Get(node, id, out); }
    bool GetProperty(XBase* node, int32_t id, XQuaternion& out) const override { return Get(node, id, out); }

    std::string GetPropertyName(int32_t id) const override {
        const PropertyDescriptor* row = FindRow(id);
        return row ? std::string(row->name) : std::string();
    }
    int32_t GetPropertyType(int32_t id) const override {
        const PropertyDescriptor* row = FindRow(id);
        return row ? row->type : kPropertyNone;
    }
    int32_t GetPropertyId(const std::string& name) const override {
        const PropertyDescriptor* row = FindRow(std::string_view(name));
        return row ? row->id : 0;
    }
    int32_t GetNumProperties() const override { return kNumProperties; }
    int32_t GetPropertyFlags(int32_t id) const override {
        const PropertyDescriptor* row = FindRow(id);
        return row ? row->flags : kPropertyNoFlags;
    }
    // A matching row of another type ends the walk too: it refers to nothing.
    int32_t GetPropertyNodeType(int32_t id) const override {
        const PropertyDescriptor* row = FindRow(id);
        return row && RefersToNodes(row->type) ? row->nodeType : 0;
    }

protected:
    // The one dispatch: the node's class by one type test (never on null), the
    // id among the rows, then the policy for other ids. A getter that answers
    // false has not written out.
    template <class Value>
    bool Set(XBase* node, int32_t id, const Value& value) const {
        using Serves = typename XServesFor<Value, Typed...>::Type;
        if constexpr (std::is_void_v<Serves>) {
            return Parent::SetProperty(node, id, value);
        } else {
            Node* own = NodeCast<Node>(node);
            if (!own) return false;
            for (const auto& row : Serves::kRows)
                if (row.id == id) return row.set && row.set(*own, value);
            return DeferSet(typename Serves::OthersPolicy(), node, id, value);
        }
    }
    template <class Value>
    bool Get(XBase* node, int32_t id, Value& out) const {
        using Serves = typename XServesFor<Value, Typed...>::Type;
        if constexpr (std::is_void_v<Serves>) {
            return Parent::GetProperty(node, id, out);
        } else {
            Node* own = NodeCast<Node>(node);
            if (!own) return false;
            for (const auto& row : Serves::kRows)
                if (row.id == id) return row.get && row.get(*own, out);
            return DeferGet(typename Serves::OthersPolicy(), node, id, out);
        }
    }

    // Where the ids the rows do not hold go: a qualified call of the parent's
    // or the ancestor's operation, not a virtual one.
    template <class Value>
    bool DeferSet(XToParent, XBase* node, int32_t id, const Value& value) const {
        return Parent::SetProperty(node, id, value);
    }
    template <class Value>
    bool DeferGet(XToParent, XBase* node, int32_t id, Value& out) const {
        return Parent::GetProperty(node, id, out);
    }
    template <class Value>
    bool DeferSet(XToNowhere, XBase*, int32_t, const Value&) const {
        return false;
    }
    template <class Value>
    bool DeferGet(XToNowhere, XBase*, int32_t, Value&) const {
        return false;
    }
    template <class Ancestor, class Value>
    bool DeferSet(XToAncestor<Ancestor>, XBase* node, int32_t id, const Value& value) const {
        static_assert(std::is_base_of_v<Ancestor, XTableAccessor>, "the ancestor is an accessor class above this one");
        return Ancestor::SetProperty(node, id, value);
    }
    template <class Ancestor, class Value>
    bool DeferGet(XToAncestor<Ancestor>, XBase* node, int32_t id, Value& out) const {
        static_assert(std::is_base_of_v<Ancestor, XTableAccessor>, "the ancestor is an accessor class above this one");
        return Ancestor::GetProperty(node, id, out);
    }

    static const PropertyDescriptor* FindRow(int32_t id) {
        for (const PropertyDescriptor& row : Rows)
            if (row.id == id) return &row;
        return Parent::FindRow(id);
    }
    static const PropertyDescriptor* FindRow(std::string_view name) {
        for (const PropertyDescriptor& row : Rows)
            if (row.name == name) return &row;
        return Parent::FindRow(name);
    }
};

} // namespace VRQ
