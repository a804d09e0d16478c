#pragma once
// A transform's state at the host's current time, shaped by the export options.
#include <array>

#include <MDagPath.h>
#include <MFnTransform.h>
#include <MObject.h>
#include <MPlug.h>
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

// The sampling of one transform over the frames of an export, bound as it goes: the
// function set, the plugs of its flags and the node's and its parent's paths are found on
// the first sample that needs them and read on every later one without a lookup by name.
// What could not be found is looked for (and its failure shown) again on the next sample.
class TransformSampler {
public:
    explicit TransformSampler(const MObject& node) : node(node) {}
    // As SampleTransform, at the host's current time.
    bool Sample(TransformSample& out);

private:
    bool ReadFlag(MPlug& plug, const char* name, bool& value);
    bool BindPaths();

    MObject node;
    MFnTransform fn;
    bool attached = false;
    MPlug inherits, visibility;
    MDagPath path, parentPath;
    bool pathsBound = false;
};

// Whether a sample reads the node's and its ancestors' world matrices (-compact,
// -remove_scale, or a node that does not inherit its parent's transform), not only the
// node's own channels.
bool SampleReadsMatrices(bool inherits);

} // namespace VRQ
