#include "BindingTables.h"

#include <string>
#include <vector>

#include <MFn.h>
#include <MFnDependencyNode.h>
#include <MPlugArray.h>

#include "AnimatedNode.h"
#include "ExportOptions.h"
#include "HostStatus.h"
#include "NodeRegistry.h"

namespace VRQ {

namespace {

struct BindingRow {
    const char* name;  // format attribute name
    const char* host;  // host attribute
    AnimValueKind kind;
};
using Rows = std::vector<BindingRow>;

// Rows that apply to a node of any of the types.
struct RowGroup {
    std::vector<MFn::Type> types;
    Rows rows;
    AnimStreamFlags flags = kSampledKeys | kCurveStream;
};

constexpr AnimStreamFlags kBothStreams = kSampledKeys | kCurveStream;

void Bind(AnimatedNode& record, const Rows& rows, AnimStreamFlags flags) {
    for (const BindingRow& row : rows) record.AddBinding(row.kind, row.name, row.host, flags);
}

bool Passes(const MObject& node, const RowGroup& group) {
    for (MFn::Type type : group.types)
        if (node.hasFn(type)) return true;
    return false;
}

// The first group the node passes; null when none.
const RowGroup* FirstGroup(const MObject& node, const std::vector<RowGroup>& groups) {
    for (const RowGroup& group : groups)
        if (Passes(node, group)) return &group;
    return nullptr;
}

void BindFirstGroup(AnimatedNode& record, const std::vector<RowGroup>& groups) {
    if (const RowGroup* group = FirstGroup(record.GetNode(), groups)) Bind(record, group->rows, group->flags);
}

// ---- materials

const Rows kLambertRows = {{"ambient", "ambientColor", kAnimColour},
                           {"diffuse", "color", kAnimColour},
                           {"emission", "incandescence", kAnimColour},
                           {"transparency", "transparency", kAnimColour}};
const Rows kReflectiveRows = {{"specular", "specularColor", kAnimColour}};
const std::vector<RowGroup> kSpecularModels = {
    {{MFn::kPhong}, {{"shininess", "shininess", kAnimDouble}}},
    {{MFn::kPhongE}, {{"highlight_size", "highlightSize", kAnimDouble}, {"roughness", "roughness", kAnimDouble}}},
    {{MFn::kBlinn},
     {{"eccentricity", "eccentricity", kAnimDouble}, {"specular_roll_off", "specularRollOff", kAnimDouble}}},
    {{MFn::kAnisotropic},
     {{"tangentu", "tangentUCamera", kAnimColour},
      {"tangentv", "tangentVCamera", kAnimColour},
      {"correlation_x", "spreadX", kAnimDouble},
      {"correlation_y", "spreadY", kAnimDouble},
      {"roughness", "roughness", kAnimDouble},
      {"rotate_angle", "angle", kAnimDouble},
      {"refractive_index", "fresnelRefractiveIndex", kAnimDouble}}},
};

// ---- shapes

// Points go out as curves only.
constexpr AnimStreamFlags kPointFlags = kCurveStream;

// The camera's values have no single plug: its rows bind plug-less tracks through an
// attribute no camera has, and the shape sampler fills them from the function set.
const std::vector<RowGroup> kShapeGroups = {
    {{MFn::kMesh}, {{"points", "pnts", kAnimVectorArray}}, kPointFlags},
    {{MFn::kNurbsCurve, MFn::kNurbsSurface}, {{"points", "controlPoints", kAnimVectorArray}}, kPointFlags},
    {{MFn::kSphereVolume, MFn::kVolumeSphere}, {{"radius", "radius", kAnimDouble}}},
    {{MFn::kVolumeBox, MFn::kBoxVolume},
     {{"x_size", "sizeX", kAnimDouble}, {"y_size", "sizeY", kAnimDouble}, {"z_size", "sizeZ", kAnimDouble}}},
    {{MFn::kConeVolume, MFn::kVolumeCone}, {{"angle", "coneAngle", kAnimDouble}, {"cap", "coneCap", kAnimDouble}}},
    {{MFn::kCamera},
     {{"aspect", "none", kAnimDouble},
      {"near", "none", kAnimDouble},
      {"far", "none", kAnimDouble},
      {"horiz_aspect", "none", kAnimDouble},
      {"vert_aspect", "none", kAnimDouble}}},
    {{MFn::kLight},
     {{"intensity", "intensity", kAnimDouble},
      {"colour", "color", kAnimColour},
      {"shadow_colour", "shadowColor", kAnimColour}}},
    // Lattice points are vectors like mesh points, so they bind and sample the same way.
    {{MFn::kLattice}, {{"points", "cp", kAnimVectorArray}}, kPointFlags},
};

const Rows kShadowLightRows = {{"shadow_radius", "lightRadius", kAnimDouble},
                               {"decay_rate", "decayRate", kAnimDouble},
                               {"depth_map_filter_size", "dmapFilterSize", kAnimDouble},
                               {"depth_map_resolution", "dmapResolution", kAnimDouble},
                               {"depth_map_bias", "dmapBias", kAnimDouble}};
const std::vector<RowGroup> kLightKinds = {
    {{MFn::kAreaLight}, {}},
    {{MFn::kDirectionalLight}, {{"shadow_angle", "lightAngle", kAnimDouble}}},
    {{MFn::kPointLight}, {}},
    {{MFn::kSpotLight},
     {{"cone_angle", "coneAngle", kAnimDouble},
      {"penumbra_angle", "penumbraAngle", kAnimDouble},
      {"drop_off", "dropOff", kAnimDouble},
      {"left_barn_door_angle", "leftBarnDoor", kAnimDouble},
      {"right_barn_door_angle", "rightBarnDoor", kAnimDouble},
      {"top_barn_door_angle", "topBarnDoor", kAnimDouble},
      {"bottom_barn_door_angle", "bottomBarnDoor", kAnimDouble}}},
    {{MFn::kVolumeLight}, {{"arc", "arc", kAnimDouble}, {"cone_end_radius", "coneEndRadius", kAnimDouble}}},
};

// ---- transforms

const Rows kTransformRows = {{"translate", "translate", kAnimVector},
                             {"rotation", "rotate", kAnimRotation},
                             {"scale", "scale", kAnimVector},
                             {"visible", "visibility", kAnimBool}};
const Rows kEmitterRows = {{"max_distance", "maxDistance", kAnimDouble},
                           {"min_distance", "minDistance", kAnimDouble},
                           {"direction", "direction", kAnimVector},
                           {"spread", "spread", kAnimDouble},
                           {"particle_colour", "particleColor", kAnimColour}};
const Rows kFieldRows = {{"magnitude", "magnitude", kAnimDouble},
                         {"attenuation", "attenuation", kAnimDouble},
                         {"max_distance", "maxDistance", kAnimDouble},
                         {"use_max_distance", "useMaxDistance", kAnimBool},
                         {"per_vertex", "applyPerVertex", kAnimBool}};
const BindingRow kDirectionRow = {"direction", "direction", kAnimVector};
const std::vector<RowGroup> kFieldKinds = {
    {{MFn::kAirField},
     {kDirectionRow,
      {"speed", "speed", kAnimDouble},
      {"inherit_velocity", "inheritVelocity", kAnimDouble},
      {"component_only", "componentOnly", kAnimBool},
      {"spread", "spread", kAnimDouble},
      {"enable_spread", "enableSpread", kAnimBool},
      {"inherit_rotation", "inheritRotation", kAnimBool}}},
    {{MFn::kDragField}, {kDirectionRow, {"use_direction", "useDirection", kAnimBool}}},
    {{MFn::kGravityField}, {kDirectionRow}},
    {{MFn::kNewtonField}, {{"min_distance", "minDistance", kAnimDouble}}},
    {{MFn::kRadialField}, {{"radial_type", "radialType", kAnimDouble}}},
    {{MFn::kTurbulenceField}, {{"frequency", "frequency", kAnimDouble}, {"phase", "phase", kAnimVector}}},
    {{MFn::kUniformField}, {kDirectionRow}},
    {{MFn::kVolumeAxisField},
     {kDirectionRow,
      {"directional_speed", "directionalSpeed", kAnimDouble},
      {"invert_attenuation", "invertAttenuation", kAnimBool},
      {"speed_along_axis", "alongAxis", kAnimDouble},
      {"speed_around_axis", "aroundAxis", kAnimDouble},
      {"speed_away_from_axis", "awayFromAxis", kAnimDouble},
      {"speed_away_from_center", "awayFromCenter", kAnimDouble},
      {"turbulence_frequency", "turbulenceFrequency", kAnimVector},
      {"turbulence_offset", "turbulenceOffset", kAnimVector},
      {"turbulence", "turbulence", kAnimDouble},
      {"turbulence_speed", "turbulenceSpeed", kAnimDouble},
      {"detail_turbulence", "detailTurbulence", kAnimDouble}}},
    {{MFn::kVortexField}, {{"axis", "axis", kAnimVector}}},
};

// ---- deformers

const BindingRow kLowBound = {"low_bound", "lowBound", kAnimDouble};
const BindingRow kHighBound = {"high_bound", "highBound", kAnimDouble};
const BindingRow kAmplitude = {"amplitude", "amplitude", kAnimDouble};
const BindingRow kWavelength = {"wavelength", "wavelength", kAnimDouble};
const BindingRow kDropoff = {"dropoff", "dropoff", kAnimDouble};
const BindingRow kOffset = {"offset", "offset", kAnimDouble};
const BindingRow kMaxDistance = {"max_distance", "maxDistance", kAnimDouble};
const std::vector<RowGroup> kDeformerKinds = {
    {{MFn::kBlendShape}, {{"weights", "weight", kAnimDoubleArray}}},
    {{MFn::kJiggleDeformer},
     {{"motion_multiplier", "motionMultiplier", kAnimDouble},
      {"force_along_normal", "forceAlongNormal", kAnimDouble},
      {"force_on_tangent", "forceOnTangent", kAnimDouble},
      {"stiffness", "stiffness", kAnimDouble},
      {"damping", "damping", kAnimDouble},
      {"jiggle_weight", "jiggleWeight", kAnimDouble},
      {"direction_bias", "directionBias", kAnimDouble}}},
    {{MFn::kBendHandle}, {kLowBound, kHighBound, {"curvature", "curvature", kAnimDouble}}},
    {{MFn::kFlareHandle},
     {kLowBound,
      kHighBound,
      {"start_flare_x", "startFlareX", kAnimDouble},
      {"start_flare_z", "startFlareZ", kAnimDouble},
      {"end_flare_x", "endFlareX", kAnimDouble},
      {"end_flare_z", "endFlareZ", kAnimDouble},
      {"curve", "curve", kAnimDouble}}},
    {{MFn::kSineHandle}, {kLowBound, kHighBound, kAmplitude, kWavelength, kDropoff, kOffset}},
    {{MFn::kSquashHandle},
     {kLowBound,
      kHighBound,
      {"start_smoothness", "startSmoothness", kAnimDouble},
      {"end_smoothness", "endSmoothness", kAnimDouble},
      {"expand", "expand", kAnimDouble},
      {"factor", "factor", kAnimDouble}}},
    {{MFn::kTwistHandle},
     {kLowBound, kHighBound, {"start_angle", "startAngle", kAnimDouble}, {"end_angle", "endAngle", kAnimDouble}}},
    // A wave has radii where the others have bounds; the names are its class's properties.
    {{MFn::kWaveHandle},
     {{"min_radius", "minRadius", kAnimDouble},
      {"max_radius", "maxRadius", kAnimDouble},
      kAmplitude,
      kWavelength,
      kDropoff,
      {"dropoff_position", "dropoffPosition", kAnimDouble},
      kOffset}},
    {{MFn::kWireDeformer},
     {{"wire_scale", "wireScale", kAnimDoubleArray},
      {"wire_dropoff_distance", "wireDropoff", kAnimDoubleArray},
      {"local_intensity", "localIntensity", kAnimDouble},
      {"rotation", "rotation", kAnimDouble}}},
    {{MFn::kWrapDeformer},
     {{"dropoff", "dropoff", kAnimDouble},
      {"smoothness", "smoothness", kAnimDouble},
      {"weight_threshold", "weightThreshold", kAnimDouble},
      kMaxDistance}},
    {{MFn::kSculptDeformer},
     {{"max_displacement", "maximumDisplacement", kAnimDouble},
      {"start_position", "startPosition", kAnimVector},
      {"dropoff_distance", "dropoffDistance", kAnimDouble},
      kMaxDistance}},
};

// ---- the transform table's steps that can end it

// The node's plug of that name; false after showing the host's text.
bool FindNodePlug(const MObject& node, const char* name, MPlug& plug) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    plug = fn.findPlug(name, &status);
    return !Failed(status);
}

// Element i of the weights reads the plug driving target i's weight, or the weight itself
// when nothing drives it (the target entry is a compound, which holds no number). The
// elements then stop where the constraint writer's target list stops: at the first
// target with neither a matrix nor a geometry input, so they match its num_targets.
bool RebindConstraintWeights(AnimatedNode& record) {
    MPlug targets;
    if (!FindNodePlug(record.GetNode(), "target", targets)) return false;
    MStatus status;
    const unsigned count = targets.numElements(&status);
    if (Failed(status)) return false;
    unsigned listed = 0;
    bool listing = true;
    for (unsigned i = 0; i < count; ++i) {
        const MPlug target = targets.elementByPhysicalIndex(i, &status);
        if (Failed(status)) return false;
        const unsigned children = target.numChildren(&status);
        if (Failed(status)) return false;
        const std::string prefix = "tg[" + std::to_string(i) + "].";
        bool fed = false;
        for (unsigned c = 0; c < children; ++c) {
            const MPlug child = target.child(c, &status);
            if (Failed(status)) return false;
            const MString name = child.partialName(false, false, false, false, false, false, &status);
            if (Failed(status)) return false;
            MPlugArray drivers;
            child.connectedTo(drivers, true, false, &status);
            if (Failed(status)) return false;
            if (name.str() == prefix + "tw") record.RebindArrayElement("weights", i, drivers.length() > 0 ? drivers[0] : child);
            else if (name.str() == prefix + "tpm" || name.str() == prefix + "tgm") fed = fed || drivers.length() > 0;
        }
        listing = listing && fed;
        if (listing) ++listed;
    }
    record.KeepArrayElements("weights", listed);
    return true;
}

// An emitter animates only while it feeds a particle shape, as only then it is exported.
bool FeedsParticles(const MObject& node, bool& feeds) {
    feeds = false;
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    // The host fails the call for a node without connections: that is no error here.
    MPlugArray plugs;
    status = fn.getConnections(plugs);
    if (plugs.length() == 0) return true;
    if (Failed(status)) return false;
    for (unsigned i = 0; i < plugs.length() && !feeds; ++i) {
        MPlugArray others;
        plugs[i].connectedTo(others, true, true, &status);
        if (Failed(status)) return false;
        for (unsigned j = 0; j < others.length() && !feeds; ++j) feeds = others[j].node().apiType() == MFn::kParticle;
    }
    return true;
}

// The turbulence phase is three separate attributes, not one compound.
bool RebindTurbulencePhase(AnimatedNode& record) {
    MPlug x, y, z;
    if (!FindNodePlug(record.GetNode(), "phaseX", x) || !FindNodePlug(record.GetNode(), "phaseY", y) ||
        !FindNodePlug(record.GetNode(), "phaseZ", z))
        return false;
    record.RebindVectorPlugs("phase", x, y, z);
    return true;
}

AnimStreamFlags TransformFlags(const ExportOptions& options) {
    const int requested = options.animTakeOptions;
    return requested >= 1 && requested <= 3 ? requested : kSampledKeys;
}

// The transform table's sections; false when a host failure or an emitter without
// particles leaves the node without a record.
bool BindTransform(AnimatedNode& record, const ExportOptions& options) {
    const MObject node = record.GetNode();
    const AnimStreamFlags flags = TransformFlags(options);
    if (node.hasFn(MFn::kTransform)) Bind(record, kTransformRows, flags);
    if (options.constraints && node.hasFn(MFn::kConstraint)) {
        record.AddBinding(kAnimDoubleArray, "weights", "target", flags);
        if (!RebindConstraintWeights(record)) return false;
    }
    if (options.constraints && (node.hasFn(MFn::kAimConstraint) || node.hasFn(MFn::kOrientConstraint) ||
                                node.hasFn(MFn::kPointConstraint) || node.hasFn(MFn::kScaleConstraint)))
        record.AddBinding(kAnimVector, "offset", "offset", flags);
    if (node.hasFn(MFn::kEmitter)) {
        bool feeds = false;
        if (!FeedsParticles(node, feeds) || !feeds) return false;
        Bind(record, kEmitterRows, flags);
    }
    if (node.hasFn(MFn::kField)) Bind(record, kFieldRows, flags);
    if (const RowGroup* kind = FirstGroup(node, kFieldKinds)) {
        Bind(record, kind->rows, flags);
        if (node.hasFn(MFn::kTurbulenceField) && !RebindTurbulencePhase(record)) return false;
    }
    return true;
}

} // namespace

void AddMaterialAnimAttrs(NodeRegistry& registry, const MObject& node) {
    AnimatedNode record(node);
    if (node.hasFn(MFn::kLambert)) {
        Bind(record, kLambertRows, kBothStreams);
        if (node.hasFn(MFn::kReflective)) {
            Bind(record, kReflectiveRows, kBothStreams);
            BindFirstGroup(record, kSpecularModels);
        }
    }
    registry.AppendAnimatedMaterial(record);
}

void AddShapeAnimAttrs(NodeRegistry& registry, const MObject& node) {
    AnimatedNode record(node);
    const RowGroup* group = FirstGroup(node, kShapeGroups);
    if (group) Bind(record, group->rows, group->flags);
    if (node.hasFn(MFn::kLight)) {
        if (const RowGroup* light = FirstGroup(node, kLightKinds)) {
            Bind(record, kShadowLightRows, kBothStreams);
            Bind(record, light->rows, kBothStreams);
        }
    }
    registry.AppendAnimatedShape(record);
}

void AddTransformAnimAttrs(NodeRegistry& registry, const MObject& node) {
    AnimatedNode record(node);
    if (BindTransform(record, *CurrentOptions)) registry.AppendAnimatedTransform(record);
}

void AddDeformerAnimAttrs(NodeRegistry& registry, const MObject& node) {
    AnimatedNode record(node);
    BindFirstGroup(record, kDeformerKinds);
    registry.AppendAnimatedDeformer(record);
}

} // namespace VRQ
