// A point array's coordinates: numbers in place, anything else beside them.
#include "Core.h"

namespace vrqhost {

// An element that was never made reads as the default and stays unmade. Otherwise a value set in
// `unusual` wins over the number in the array.
Value PointElements::read(unsigned element, unsigned k) const {
    const double* values = numbers.find(element);
    if (!values) return numbers.defaultOf(k);
    if (!unusual.empty()) {
        const auto at = unusual.find({element, k});
        if (at != unusual.end() && at->second.set) return at->second.value.get();
    }
    return values[k];
}

const Slot::Override* PointElements::overrideOf(unsigned element, unsigned k) const {
    if (unusual.empty()) return nullptr;
    const auto at = unusual.find({element, k});
    return at == unusual.end() ? nullptr : at->second.override.get();
}

// True when this write made the element; its other coordinates then start at their defaults.
bool PointElements::write(unsigned element, unsigned k, const Value& v) {
    bool made = false;
    double* values = numbers.make(element, made);
    values[k] = asNumber(v);
    const auto at = unusual.find({element, k});
    if (std::holds_alternative<double>(v)) {
        if (at == unusual.end()) return made;
        // A plain number replaces the held value, but the entry stays while it carries an
        // override; without one it goes, so an empty `unusual` lets reads skip the lookup.
        at->second.set = false;
        at->second.value = SlotValue();
        if (!at->second.override) unusual.erase(at);
        return made;
    }
    Slot& held = at == unusual.end() ? unusual[{element, k}] : at->second;
    held.value = v;
    held.set = true;
    return made;
}

// Makes the element if need be, but leaves the coordinate's value as it was.
bool PointElements::writeOverride(unsigned element, unsigned k, Slot::Override o) {
    bool made = false;
    numbers.make(element, made);
    unusual[{element, k}].override = std::make_unique<Slot::Override>(std::move(o));
    return made;
}

}  // namespace vrqhost
