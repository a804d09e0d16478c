#pragma once
// Getters of function sets that read one attribute of the attached node at the current
// time; a missing attribute or an unreadable value is the call's failed status.
#include "../core/Core.h"
#include "MFnDependencyNode.h"
#include "MVector.h"

namespace vrqhost {

inline double attributeNumber(const MFnDependencyNode& fn, const char* attribute, MStatus* status) {
    MStatus s;
    const MPlug plug = fn.findPlug(attribute, &s);
    double value = 0;
    if (s) s = plug.getValue(value);
    vrqReport(status, s);
    return value;
}

inline bool attributeFlag(const MFnDependencyNode& fn, const char* attribute, MStatus* status) {
    return attributeNumber(fn, attribute, status) != 0.0;
}

// A three-number compound, child by child.
inline MVector attributeVector(const MFnDependencyNode& fn, const char* attribute, MStatus* status) {
    MStatus s;
    const MPlug plug = fn.findPlug(attribute, &s);
    MVector value;
    double* parts[3] = {&value.x, &value.y, &value.z};
    if (s && plug.numChildren() != 3) s = MStatus(MStatus::kInvalidParameter, std::string("Attribute ") + attribute + " has no three parts");
    for (unsigned i = 0; s && i < 3; ++i) s = plug.child(i).getValue(*parts[i]);
    vrqReport(status, s);
    return value;
}

// Element `index` (logical) of a number array; a missing element reads the default.
inline double attributeElement(const MFnDependencyNode& fn, const char* attribute, unsigned index, MStatus* status) {
    MStatus s;
    const MPlug plug = fn.findPlug(attribute, &s);
    double value = 0;
    if (s) s = plug.elementByLogicalIndex(index).getValue(value);
    vrqReport(status, s);
    return value;
}

}  // namespace vrqhost
