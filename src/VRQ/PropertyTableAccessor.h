#pragma once
// The six lookups, written once for every accessor class: a class's own rows
// are walked first, then its parent accessor's, up to the base accessor; the
// first matching row ends the walk. Ids count on from the parent's count.
#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "PropertyAccessor.h"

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

// Node is the node class the accessor belongs to; Rows its own table (an
// array of PropertyDescriptor, possibly empty) in table order.
template <class Parent, class Node, const auto& Rows>
class XTableAccessor : public Parent {
public:
    using NodeClass = Node;
    static constexpr int32_t kOwnRows = static_cast<int32_t>(std::size(Rows));
    static constexpr int32_t kNumProperties = Parent::kNumProperties + kOwnRows;

    constexpr XTableAccessor() = default;

    static_assert(RowsAreWellFormed(Rows, Parent::kNumProperties + 1, kNumProperties),
                  "a property row of this class is malformed");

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
