#pragma once
// The converters' one way of handling a failed host call: show the host's own text.
#include <MGlobal.h>
#include <MStatus.h>
#include <MString.h>

namespace VRQ {

// True (after showing the status's error text) when the call failed.
inline bool Failed(const MStatus& status) {
    if (status) return false;
    MGlobal::displayError(status.errorString());
    return true;
}

} // namespace VRQ
