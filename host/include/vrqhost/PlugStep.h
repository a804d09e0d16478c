#pragma once
// One step of a plug's path inside the stand-in: an attribute and, for array attributes,
// an optional element index. Public only because MPlug holds its path by value.
namespace vrqhost {
struct AttrDef;
struct PlugStep {
    const AttrDef* attr = nullptr;
    bool indexed = false;
    unsigned index = 0;
    bool operator==(const PlugStep& o) const {
        return attr == o.attr && indexed == o.indexed && (!indexed || index == o.index);
    }
    bool operator!=(const PlugStep& o) const { return !(*this == o); }
};
}  // namespace vrqhost
