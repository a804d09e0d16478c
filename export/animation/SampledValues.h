#pragma once
// What the per-frame samplers share: offering a value a function set computed, and the
// mean of a field's world scale for its lengths.
#include <initializer_list>

#include <MDagPath.h>
#include <MStatus.h>

#include "AnimatedNode.h"
#include "HostStatus.h"

namespace VRQ {

inline void Offer(AnimatedNode& record, const char* name, double value) { record.AppendDouble(name, value); }
inline void Offer(AnimatedNode& record, const char* name, bool value) { record.AppendBool(name, value); }
inline void Offer(AnimatedNode& record, const char* name, const MVector& value) { record.AppendVector(name, value); }

// Offers the getter's value whatever its status, then: false (after showing the host's
// text) when the getter failed, which ends the node's sampling for the frame.
template <typename Value>
bool Record(AnimatedNode& record, const char* name, const Value& value, const MStatus& status) {
    Offer(record, name, value);
    return !Failed(status);
}

inline void SampleDoubles(AnimatedNode& record, std::initializer_list<const char*> names) {
    for (const char* name : names) record.SampleDouble(name);
}

// The mean of the export scale of the node's own path, for field lengths; false after
// showing the host's text.
bool MeanWorldScale(const MObject& node, double& mean);

} // namespace VRQ
