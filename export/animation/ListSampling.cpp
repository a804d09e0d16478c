// One frame of the channels of materials, shapes (with cameras, lights and volume
// primitives) and deformers. Each offers every value its node kind can have; the record
// keeps what its table bound.
#include <MFnCamera.h>
#include <MFnPhongShader.h>
#include <MFnWireDeformer.h>

#include "SampledValues.h"

namespace VRQ {

namespace {

void SampleColours(AnimatedNode& record, std::initializer_list<const char*> names) {
    for (const char* name : names) record.SampleColour(name);
}

// The && chain stops at the first getter that fails, and the names after it get no sample on this
// frame. The failing value itself has already been offered, since Record offers before it tests.
// The status goes in by reference, so Record sees what the getter beside it has just set.
void SampleCamera(AnimatedNode& record) {
    MStatus s;
    MFnCamera camera(record.GetNode(), &s);
    if (Failed(s)) return;
    // The field-of-view angles go out as the host gives them, as the camera chunk has them.
    Record(record, "aspect", camera.aspectRatio(&s), s) && Record(record, "near", camera.nearClippingPlane(&s), s) &&
        Record(record, "far", camera.farClippingPlane(&s), s) &&
        Record(record, "horiz_aspect", camera.horizontalFieldOfView(&s), s) &&
        Record(record, "vert_aspect", camera.verticalFieldOfView(&s), s);
}

// One routine serves all light kinds: it offers the rows of every kind without asking which light
// this is, so a new kind's rows need only their names here and a binding.
void SampleLight(AnimatedNode& record) {
    record.SampleDouble("intensity");
    SampleColours(record, {"colour", "shadow_colour"});
    // The ambient light has none of these rows bound, so it keeps none of them.
    SampleDoubles(record, {"shadow_radius", "decay_rate", "depth_map_filter_size", "depth_map_resolution",
                           "depth_map_bias"});
    // Each kind's own rows are bound under names no other kind has.
    SampleDoubles(record, {"shadow_angle", "cone_angle", "penumbra_angle", "drop_off", "left_barn_door_angle",
                           "right_barn_door_angle", "top_barn_door_angle", "bottom_barn_door_angle", "arc",
                           "cone_end_radius"});
}

void SampleWire(AnimatedNode& record) {
    MStatus s;
    MFnWireDeformer wire(record.GetNode(), &s);
    if (Failed(s)) return;
    const unsigned wires = wire.numWires(&s);
    if (Failed(s)) return;
    // A failed query ends the sampling at that wire: the wires before it keep this frame's values
    // and the later ones get none. A deformer with no wires skips the loop and still offers the
    // two values below.
    for (unsigned i = 0; i < wires; ++i) {
        const double scale = wire.wireScale(i, &s);
        if (Failed(s)) return;
        // The status is tested before the value is stored, unlike in Record, so a failed query
        // adds nothing for this element.
        record.SetArrayElement("wire_scale", i, scale);
        const double dropoff = wire.wireDropOffDistance(i, &s);
        if (Failed(s)) return;
        record.SetArrayElement("wire_dropoff_distance", i, dropoff);
    }
    Record(record, "local_intensity", wire.localIntensity(&s), s) && Record(record, "rotation", wire.rotation(&s), s);
}

// True at the first type that fits; an empty list gives false.
bool HasAny(const MObject& node, std::initializer_list<MFn::Type> types) {
    for (MFn::Type type : types)
        if (node.hasFn(type)) return true;
    return false;
}

} // namespace

void AnimatedNode::SampleMaterialAnimAttrs() {
    if (node.hasFn(MFn::kLambert)) SampleColours(*this, {"ambient", "diffuse", "emission", "transparency"});
    // A plain Lambert ends here. What follows is offered only by the reflective shaders, which
    // have taken their Lambert colours above as well if they carry that function set.
    if (!node.hasFn(MFn::kReflective)) return;
    SampleColour("specular");
    if (node.hasFn(MFn::kPhong)) {
        MStatus s;
        MFnPhongShader phong(node, &s);
        if (!Failed(s)) Record(*this, "shininess", static_cast<double>(phong.cosPower(&s)), s);
    } else if (node.hasFn(MFn::kPhongE)) {
        SampleDoubles(*this, {"highlight_size", "roughness"});
    } else if (node.hasFn(MFn::kBlinn)) {
        SampleDoubles(*this, {"eccentricity", "specular_roll_off"});
    } else if (node.hasFn(MFn::kAnisotropic)) {
        SampleColours(*this, {"tangentu", "tangentv"});
        SampleDoubles(*this, {"correlation_x", "correlation_y", "roughness", "rotate_angle", "refractive_index"});
    }
}

// The first matching branch wins and the rest are not tried, so a node gives the values of one
// kind only. A node that fits no branch gets no sample, which is not treated as an error.
void AnimatedNode::SampleShapeAnimAttrs() {
    // The points are sampled whole on every frame, which makes dense geometry the costly case of
    // this chain.
    if (HasAny(node, {MFn::kMesh, MFn::kNurbsCurve, MFn::kNurbsSurface})) {
        SampleVectorArray("points");
    } else if (HasAny(node, {MFn::kSphereVolume, MFn::kVolumeSphere})) {
        SampleDouble("radius");
    } else if (HasAny(node, {MFn::kVolumeBox, MFn::kBoxVolume})) {
        SampleDoubles(*this, {"x_size", "y_size", "z_size"});
    } else if (HasAny(node, {MFn::kConeVolume, MFn::kVolumeCone})) {
        SampleDoubles(*this, {"angle", "cap"});
    } else if (node.hasFn(MFn::kCamera)) {
        SampleCamera(*this);
    } else if (node.hasFn(MFn::kLight)) {
        SampleLight(*this);
    } else if (node.hasFn(MFn::kLattice)) {
        SampleVectorArray("points");
    }
}

void AnimatedNode::SampleDeformerAnimAttrs() {
    if (node.hasFn(MFn::kBlendShape)) {
        SampleArray("weights");
    } else if (HasAny(node, {MFn::kJiggleDeformer, MFn::kBendHandle, MFn::kFlareHandle, MFn::kSineHandle,
                             MFn::kSquashHandle, MFn::kTwistHandle, MFn::kWaveHandle})) {
        // The jiggle deformer and the six handle kinds share one list, since offering a name the
        // node has not bound is harmless. Some names, such as dropoff, also occur in other
        // branches; the binding is looked up per node, so they do not clash.
        SampleDoubles(*this, {"motion_multiplier", "force_along_normal", "force_on_tangent", "stiffness", "damping",
                              "jiggle_weight", "direction_bias", "low_bound", "high_bound", "min_radius",
                              "max_radius", "curvature", "start_flare_x", "start_flare_z", "end_flare_x",
                              "end_flare_z", "curve", "amplitude", "wavelength", "dropoff", "offset",
                              "start_smoothness", "end_smoothness", "expand", "factor", "start_angle", "end_angle",
                              "dropoff_position"});
    } else if (node.hasFn(MFn::kWireDeformer)) {
        SampleWire(*this);
    } else if (node.hasFn(MFn::kWrapDeformer)) {
        SampleDoubles(*this, {"dropoff", "smoothness", "weight_threshold", "max_distance"});
    } else if (node.hasFn(MFn::kSculptDeformer)) {
        SampleDouble("max_displacement");
        SampleVector("start_position");
        SampleDoubles(*this, {"dropoff_distance", "max_distance"});
    }
}

} // namespace VRQ
