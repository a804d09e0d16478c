// One frame of a transform's channels: its local state, constraint weights and offset,
// and the settings of emitters and fields.
#include <MDagPath.h>
#include <MFnAirField.h>
#include <MFnDagNode.h>
#include <MFnDragField.h>
#include <MFnGravityField.h>
#include <MFnNewtonField.h>
#include <MFnRadialField.h>
#include <MFnTransform.h>
#include <MFnTurbulenceField.h>
#include <MFnUniformField.h>
#include <MFnVolumeAxisField.h>
#include <MFnVortexField.h>

#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "MatrixAxisScale.h"
#include "SampledValues.h"
#include "TransformSample.h"

namespace VRQ {

namespace {

// The emitter's values are read without a status check: only a plug that is not found
// (shown with the host's text) gives false.
bool ReadFloat(const MFnDependencyNode& fn, const char* name, float& value) {
    // The lookup by name is the only thing that decides the result. A caller must not take true as
    // proof that the value itself was read.
    MStatus status;
    const MPlug plug = fn.findPlug(name, &status);
    if (Failed(status)) return false;
    plug.getValue(value);
    return true;
}
// Children 0, 1 and 2 of the compound plug go to parts in that order, so the named attribute must
// have three numeric children. As in ReadFloat, only the lookup decides the result.
bool ReadParts(const MFnDependencyNode& fn, const char* name, float parts[3]) {
    MStatus status;
    const MPlug plug = fn.findPlug(name, &status);
    if (Failed(status)) return false;
    for (unsigned i = 0; i < 3; ++i) plug.child(i).getValue(parts[i]);
    return true;
}

// Appends the constraint's offset as one vector, or nothing at all when the node, the plug or a
// component cannot be read.
void SampleConstraintOffset(AnimatedNode& record) {
    MStatus status;
    MFnDagNode fn(record.GetNode(), &status);
    if (Failed(status)) return;
    const MPlug offset = fn.findPlug("offset", &status);
    if (Failed(status)) return;
    // An offset that is not made of exactly three children cannot fill x, y and z, so it is passed
    // over.
    const unsigned children = offset.numChildren(&status);
    if (Failed(status) || children != 3) return;
    MVector value;
    // The pointers map the child index to the vector's members: child 0 fills x, child 1 fills y
    // and child 2 fills z. The append comes after the loop, so a component that fails to read
    // never leaves a partly filled key.
    double* parts[3] = {&value.x, &value.y, &value.z};
    for (unsigned i = 0; i < 3; ++i)
        if (Failed(offset.child(i).getValue(*parts[i]))) return;
    record.AppendVector("offset", value);
}

// The values are appended one by one as they are read. The first attribute that is not found ends
// the sampling, but what was appended before it stays: without "direction", both distances are
// recorded, while the direction, the colour and the spread are not.
void SampleEmitter(AnimatedNode& record) {
    MStatus status;
    MFnDependencyNode fn(record.GetNode(), &status);
    if (Failed(status)) return;
    float distance = 0;
    if (!ReadFloat(fn, "max", distance)) return;
    record.AppendDouble("max_distance", distance);
    if (!ReadFloat(fn, "min", distance)) return;
    record.AppendDouble("min_distance", distance);
    float direction[3] = {0, 0, 0};
    if (!ReadParts(fn, "direction", direction)) return;
    record.AppendVector("direction", MVector(direction[0], direction[1], direction[2]));
    float colour[3] = {0, 0, 0};
    if (!ReadParts(fn, "particleColor", colour)) return;
    // The attribute supplies three components only; the alpha is fixed at 1.
    record.AppendColour("particle_colour", MColor(colour[0], colour[1], colour[2], 1.0f));
    record.SampleDouble("spread");
}

// The caller passes the mean of the node's world scale, which multiplies the speed alone: a speed
// of 5 under a mean of 2 is recorded as 10.
void SampleAirField(AnimatedNode& record, double mean) {
    MStatus s;
    MFnAirField air(record.GetNode(), &s);
    if (Failed(s)) return;
    // The direction's status is not looked at; the air settings from the speed on are.
    record.AppendVector("direction", air.direction(&s));
    // The chain stops at the first Record that gives false, so the settings after it get no value
    // for this frame. The order of the operands is therefore also the order of recording.
    Record(record, "speed", air.speed(&s) * mean, s) && Record(record, "inherit_velocity", air.inheritVelocity(&s), s) &&
        Record(record, "inherit_rotation", air.inheritRotation(&s), s) &&
        Record(record, "component_only", air.componentOnly(&s), s) && Record(record, "spread", air.spread(&s), s) &&
        Record(record, "enable_spread", air.enableSpread(&s), s);
}

// Works like the air field's chain, except that the direction is part of it: when the direction is
// not recorded, nothing after it is. No value here is multiplied by the world scale.
void SampleVolumeAxisField(AnimatedNode& record) {
    MStatus s;
    MFnVolumeAxisField f(record.GetNode(), &s);
    if (Failed(s)) return;
    Record(record, "direction", f.direction(&s), s) && Record(record, "directional_speed", f.directionalSpeed(&s), s) &&
        Record(record, "invert_attenuation", f.invertAttenuation(&s), s) &&
        Record(record, "speed_along_axis", f.speedAlongAxis(&s), s) &&
        Record(record, "speed_around_axis", f.speedAroundAxis(&s), s) &&
        Record(record, "speed_away_from_axis", f.speedAwayFromAxis(&s), s) &&
        Record(record, "speed_away_from_center", f.speedAwayFromCenter(&s), s) &&
        Record(record, "turbulence_frequency", f.turbulenceFrequency(&s), s) &&
        Record(record, "turbulence_offset", f.turbulenceOffset(&s), s) &&
        Record(record, "turbulence", f.turbulence(&s), s) && Record(record, "turbulence_speed", f.turbulenceSpeed(&s), s) &&
        Record(record, "detail_turbulence", f.detailTurbulence(&s), s);
}

// A field kind's own settings after the common ones; the first kind the node has.
void SampleFieldKind(AnimatedNode& record) {
    // One branch runs at most, so the order of the tests matters for a node that answers to more
    // than one kind. A field of a kind not tested here gets the common settings only.
    const MObject node = record.GetNode();
    MStatus s;
    double mean = 1;
    if (node.hasFn(MFn::kAirField)) {
        // The scale is found before anything is recorded; if it cannot be found, none of the air
        // settings are, not even those that do not use it.
        if (MeanWorldScale(node, mean)) SampleAirField(record, mean);
    } else if (node.hasFn(MFn::kDragField)) {
        MFnDragField f(node, &s);
        if (!Failed(s))
            Record(record, "direction", f.direction(&s), s) && Record(record, "use_direction", f.useDirection(&s), s);
    } else if (node.hasFn(MFn::kGravityField)) {
        MFnGravityField f(node, &s);
        if (!Failed(s)) Record(record, "direction", f.direction(&s), s);
    } else if (node.hasFn(MFn::kNewtonField)) {
        MFnNewtonField f(node, &s);
        // A distance follows the node's size: a minimum of 0.5 under a mean world scale of 4 is
        // recorded as 2.
        if (!Failed(s) && MeanWorldScale(node, mean)) Record(record, "min_distance", mean * f.minDistance(&s), s);
    } else if (node.hasFn(MFn::kRadialField)) {
        MFnRadialField f(node, &s);
        if (!Failed(s)) Record(record, "radial_type", f.radialType(&s), s);
    } else if (node.hasFn(MFn::kTurbulenceField)) {
        MFnTurbulenceField f(node, &s);
        // The phase is sampled only once the frequency has been recorded.
        if (!Failed(s) && Record(record, "frequency", f.frequency(&s), s)) record.SampleVector("phase");
    } else if (node.hasFn(MFn::kUniformField)) {
        MFnUniformField f(node, &s);
        if (!Failed(s)) Record(record, "direction", f.direction(&s), s);
    } else if (node.hasFn(MFn::kVolumeAxisField)) {
        SampleVolumeAxisField(record);
    } else if (node.hasFn(MFn::kVortexField)) {
        MFnVortexField f(node, &s);
        if (!Failed(s)) Record(record, "axis", f.axis(&s), s);
    }
}

} // namespace

// Gives one factor for lengths that have no axis of their own, such as a field's distances: a
// world scale of (1, 2, 6) gives 9 / 3 = 3. On false, mean is left as the caller set it.
bool MeanWorldScale(const MObject& node, double& mean) {
    MStatus status;
    MFnDagNode fn(node, &status);
    if (Failed(status)) return false;
    MDagPath path;
    if (Failed(fn.getPath(path))) return false;
    const MFloatVector scale = WorldScale(path);
    mean = (static_cast<double>(scale.x) + scale.y + scale.z) / 3.0;
    return true;
}

// Sample binds the paths only when this gives true, and later reads them without another check. A
// new option that needs a matrix must be added here too, or Sample would use paths that were never
// bound. CurrentOptions must be set before the call.
bool SampleReadsMatrices(bool inherits) {
    const ExportOptions& options = *CurrentOptions;
    return options.compact || !inherits || options.remove_scale;
}

// The sampler lives for this one call, so the function set, plugs and paths are looked up afresh
// each time. For many frames of one node, a kept TransformSampler avoids that.
bool SampleTransform(const MObject& node, TransformSample& out) {
    return TransformSampler(node).Sample(out);
}

// Needs fn to be attached already, which Sample does first. The plug is one of the sampler's
// members, passed by reference so that a successful lookup is kept for later frames.
bool TransformSampler::ReadFlag(MPlug& plug, const char* name, bool& value) {
    // A plug found before reads without a look at its node; a null one fails to read, and is
    // looked for (and its read shown) then.
    MStatus read = plug.getValue(value);
    // A plug that is already bound but fails to read is not looked up again; its failure goes
    // straight to the check at the end.
    if (!read && plug.isNull()) {
        MStatus status;
        const MPlug found = fn.findPlug(name, &status);
        if (Failed(status)) return false;
        plug = found;
        read = plug.getValue(value);
    }
    return !Failed(read);
}

bool TransformSampler::BindPaths() {
    if (pathsBound) return true;
    MStatus status;
    if (Failed(fn.getPath(path))) return false;
    // Only the first parent is used, so the local matrix and the parent's scale are taken relative
    // to that one.
    const MObject parent = fn.parent(0, &status);
    if (Failed(status)) return false;
    MFnDagNode parentFn(parent, &status);
    if (Failed(status) || Failed(parentFn.getPath(parentPath))) return false;
    // Set only after both paths are found, so a failure halfway makes the next sample start the
    // search over.
    pathsBound = true;
    return true;
}

bool TransformSampler::Sample(TransformSample& out) {
    const ExportOptions& options = *CurrentOptions;
    MStatus status;
    if (!attached) {
        if (Failed(fn.setObject(node))) return false;
        attached = true;
    }
    // The work is done on a local copy and handed over at the end, so a failure at any step leaves
    // out untouched.
    TransformSample sample;
    bool inheritsTransform = true;
    // Under compact the flag is not read and stays true; the matrix branch is taken anyway.
    if (!options.compact && !ReadFlag(inherits, "inheritsTransform", inheritsTransform)) return false;
    // The node's and its parent's paths serve the matrices and the parent's scale only: a
    // sample of the channels (every transform on every frame, as a rule) asks for neither.
    if (SampleReadsMatrices(inheritsTransform) && !BindPaths()) return false;
    if (options.compact || !inheritsTransform) {
        // The matrices act on row vectors, so world = local * parentWorld, and multiplying by the
        // parent's inverse leaves the local part. With unrotated, unscaled nodes at x = 13 and a
        // parent at x = 10, row 3 gives x = 3.
        const MMatrix local = path.inclusiveMatrix() * parentPath.inclusiveMatrixInverse();
        sample.translation = MVector(local(3, 0), local(3, 1), local(3, 2));
        sample.scale = MatrixAxisScale(local);
        sample.rotation = local;
    } else {
        if (Failed(fn.getRotation(sample.rotation, MSpace::kTransform))) return false;
        sample.translation = fn.translation(MSpace::kTransform, &status);
        if (Failed(status) || Failed(fn.getScale(sample.scale.data()))) return false;
    }
    // The parent's world scale moves into the translation, axis by axis, and the node's own scale
    // becomes 1. A translation of (1, 0, 3) under a parent scale of (2, 2, 2) becomes (2, 0, 6); a
    // scaling_factor of 0.5 then gives (1, 0, 3). parentPath is bound here because
    // SampleReadsMatrices is true for this option.
    if (options.remove_scale) {
        const AxisScale parentScale = MatrixAxisScale(parentPath.inclusiveMatrix());
        sample.translation = MVector(sample.translation.x * parentScale[0], sample.translation.y * parentScale[1],
                                     sample.translation.z * parentScale[2]);
        sample.scale = {1, 1, 1};
    }
    sample.translation = sample.translation * static_cast<double>(options.scaling_factor);
    if (!ReadFlag(visibility, "visibility", sample.visible)) return false;
    out = sample;
    return true;
}

// Records the settings shared by the field kinds; SampleFieldKind adds the rest. Without a world
// scale nothing is recorded, and the && chain ends at the first value that Record does not accept.
void AnimatedNode::SampleFieldAnimAttrs() {
    MStatus s;
    MFnField field(node, &s);
    double mean = 1;
    if (Failed(s) || !MeanWorldScale(node, mean)) return;
    Record(*this, "magnitude", field.magnitude(&s), s) && Record(*this, "attenuation", field.attenuation(&s), s) &&
        Record(*this, "max_distance", mean * field.maxDistance(&s), s) &&
        Record(*this, "use_max_distance", field.useMaxDistance(&s), s) &&
        Record(*this, "per_vertex", field.perVertex(&s), s);
}

// The tests are independent rather than alternatives: a node that answers to several of these
// types gets the values of each, with the transform's first.
void AnimatedNode::SampleTransformAnimAttrs() {
    const bool constraints = CurrentOptions->constraints;
    if (node.hasFn(MFn::kTransform)) {
        // Created on the first frame and kept with the record, so later frames reuse its plugs and
        // paths.
        if (!transformSampler) transformSampler.emplace(node);
        TransformSample sample;
        // The result is not looked at: after a failure the four appends still run, with the
        // defaults of TransformSample, so the frame shows an invisible node of zero scale.
        transformSampler->Sample(sample);
        AppendVector("translate", sample.translation);
        AppendRotation("rotation", sample.rotation);
        AppendVector("scale", MVector(sample.scale[0], sample.scale[1], sample.scale[2]));
        AppendBool("visible", sample.visible);
    }
    if (constraints && node.hasFn(MFn::kConstraint)) SampleArray("weights");
    // The pole vector test is needed because such a node can also answer to the point constraint
    // type; without it, its offset would be sampled here too.
    const bool keepsOffset = node.hasFn(MFn::kAimConstraint) || node.hasFn(MFn::kOrientConstraint) ||
                             node.hasFn(MFn::kScaleConstraint) ||
                             (node.hasFn(MFn::kPointConstraint) && !node.hasFn(MFn::kPoleVectorConstraint));
    if (constraints && keepsOffset) SampleConstraintOffset(*this);
    if (node.hasFn(MFn::kEmitter)) SampleEmitter(*this);
    if (node.hasFn(MFn::kField)) {
        SampleFieldAnimAttrs();
        SampleFieldKind(*this);
    }
}

} // namespace VRQ
