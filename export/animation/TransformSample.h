#pragma once
// A transform's state at the host's current time, shaped by the export options.
#include <array>

#include <MObject.h>
#include <MQuaternion.h>
#include <MVector.h>

namespace VRQ {

// Callers start from this (identity rotation, zero scale and translation, not visible);
// a failed sampling leaves it so.
struct TransformSample {
    MQuaternion rotation;
    std::array<double, 3> scale{0, 0, 0};
    MVector translation;
    bool visible = false;
};

// Local rotation, scale and translation, from the matrices under -compact (or when the
// node does not inherit its parent's transform), from the channels otherwise; the
// parent's scale baked into the translation under -remove_scale; the translation times
// -scaling_factor. False, after showing the host's text, when a host call fails.
bool SampleTransform(const MObject& node, TransformSample& out);

// Whether a sample reads the node's and its ancestors' world matrices (-compact,
// -remove_scale, or a node that does not inherit its parent's transform), not only the
// node's own channels.
bool SampleReadsMatrices(bool inherits);

} // namespace VRQ
