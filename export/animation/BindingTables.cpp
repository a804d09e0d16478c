/*
 * Decides which host attributes of a node are animated and records them for later sampling. Tables
 * pair a format name with a host attribute and a value kind, grouped by node type; each entry
 * point starts an AnimatedNode, binds the rows of the groups the node matches and moves the record
 * into the registry. Material, shape and deformer records are appended even when no row matched,
 * while a transform's record is dropped when BindTransform returns false. Transforms take their
 * stream flags from the export options, the rest from constants here. Constraint weights and
 * turbulence phase are bound by name first and then pointed at other plugs.
 */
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

// Both strings have the same type, so a row with them swapped still compiles: the format name
// comes first, the host attribute second. The pointers are not owned and must outlive the tables,
// which string literals do.
struct BindingRow {
    const char* name;  // format attribute name
    const char* host;  // host attribute
    AnimValueKind kind;
};
using Rows = std::vector<BindingRow>;

// Rows that apply to a node of any of the types.
struct RowGroup {
    std::vector<MFn::Type> types;
    // May be empty: such a group still counts as a match, which the light kinds rely on.
    Rows rows;
    // Used when a group gives no flags of its own. BindFirstGroup and the shape groups honour it;
    // the light and field code pass their own flags to Bind instead.
    AnimStreamFlags flags = kSampledKeys | kCurveStream;
};

// Same value as the RowGroup default, for rows bound without a group's flags. Keep the two equal:
// a phong's diffuse takes its flags from here and its shininess from the default.
constexpr AnimStreamFlags kBothStreams = kSampledKeys | kCurveStream;

// Adds to whatever the record already holds, in table order, so several calls build up one record.
// AddBinding takes the kind first, unlike the row layout.
void Bind(AnimatedNode& record, const Rows& rows, AnimStreamFlags flags) {
    for (const BindingRow& row : rows) record.AddBinding(row.kind, row.name, row.host, flags);
}

// hasFn also accepts a base type, so kLight passes for a spot light. A group with an empty type
// list passes no node.
bool Passes(const MObject& node, const RowGroup& group) {
    for (MFn::Type type : group.types)
        if (node.hasFn(type)) return true;
    return false;
}

// The first group the node passes; null when none.
const RowGroup* FirstGroup(const MObject& node, const std::vector<RowGroup>& groups) {
    // Table order decides when a node passes more than one group, so a new group for a special
    // type has to stand above one for its base type. The pointer returned leads into the table
    // itself, which must therefore outlive its use.
    for (const RowGroup& group : groups)
        if (Passes(node, group)) return &group;
    return nullptr;
}

// A node that no group accepts leaves the record as it was. This path takes the group's own flags.
void BindFirstGroup(AnimatedNode& record, const std::vector<RowGroup>& groups) {
    if (const RowGroup* group = FirstGroup(record.GetNode(), groups)) Bind(record, group->rows, group->flags);
}

// ---- materials

const Rows kLambertRows = {{"ambient", "ambientColor", kValueColour},
                           {"diffuse", "color", kValueColour},
                           {"emission", "incandescence", kValueColour},
                           {"transparency", "transparency", kValueColour}};
// Added on top of the Lambert rows, never instead of them.
const Rows kReflectiveRows = {{"specular", "specularColor", kValueColour}};
// Searched only for a material that is both Lambert and reflective. A reflective material of a
// model not listed keeps its four Lambert rows and the specular colour.
const std::vector<RowGroup> kSpecularModels = {
    {{MFn::kPhong}, {{"shininess", "shininess", kValueDouble}}},
    {{MFn::kPhongE}, {{"highlight_size", "highlightSize", kValueDouble}, {"roughness", "roughness", kValueDouble}}},
    {{MFn::kBlinn},
     {{"eccentricity", "eccentricity", kValueDouble}, {"specular_roll_off", "specularRollOff", kValueDouble}}},
    {{MFn::kAnisotropic},
     {{"tangentu", "tangentUCamera", kValueColour},
      {"tangentv", "tangentVCamera", kValueColour},
      {"correlation_x", "spreadX", kValueDouble},
      {"correlation_y", "spreadY", kValueDouble},
      {"roughness", "roughness", kValueDouble},
      {"rotate_angle", "angle", kValueDouble},
      {"refractive_index", "fresnelRefractiveIndex", kValueDouble}}},
};

// ---- shapes

// Points go out as curves only.
constexpr AnimStreamFlags kPointFlags = kCurveStream;

// The camera's values have no single plug: its rows bind plug-less tracks through an
// attribute no camera has, and the shape sampler fills them from the function set.
const std::vector<RowGroup> kShapeGroups = {
    {{MFn::kMesh}, {{"points", "pnts", kValueVectorArray}}, kPointFlags},
    {{MFn::kNurbsCurve, MFn::kNurbsSurface}, {{"points", "controlPoints", kValueVectorArray}}, kPointFlags},
    {{MFn::kSphereVolume, MFn::kVolumeSphere}, {{"radius", "radius", kValueDouble}}},
    {{MFn::kVolumeBox, MFn::kBoxVolume},
     {{"x_size", "sizeX", kValueDouble}, {"y_size", "sizeY", kValueDouble}, {"z_size", "sizeZ", kValueDouble}}},
    {{MFn::kConeVolume, MFn::kVolumeCone}, {{"angle", "coneAngle", kValueDouble}, {"cap", "coneCap", kValueDouble}}},
    {{MFn::kCamera},
     {{"aspect", "none", kValueDouble},
      {"near", "none", kValueDouble},
      {"far", "none", kValueDouble},
      {"horiz_aspect", "none", kValueDouble},
      {"vert_aspect", "none", kValueDouble}}},
    {{MFn::kLight},
     {{"intensity", "intensity", kValueDouble},
      {"colour", "color", kValueColour},
      {"shadow_colour", "shadowColor", kValueColour}}},
    // Lattice points are vectors like mesh points, so they bind and sample the same way.
    {{MFn::kLattice}, {{"points", "cp", kValueVectorArray}}, kPointFlags},
};

// Bound only for a light that matches a group in kLightKinds; a light of another kind, such as an
// ambient light, gets just the intensity and the two colours from kShapeGroups.
const Rows kShadowLightRows = {{"shadow_radius", "lightRadius", kValueDouble},
                               {"decay_rate", "decayRate", kValueDouble},
                               {"depth_map_filter_size", "dmapFilterSize", kValueDouble},
                               {"depth_map_resolution", "dmapResolution", kValueDouble},
                               {"depth_map_bias", "dmapBias", kValueDouble}};
// The groups without rows are needed: AddShapeAnimAttrs binds the shadow rows only when a group is
// found, so dropping the area or point entry would cost those lights all five shadow attributes.
const std::vector<RowGroup> kLightKinds = {
    {{MFn::kAreaLight}, {}},
    {{MFn::kDirectionalLight}, {{"shadow_angle", "lightAngle", kValueDouble}}},
    {{MFn::kPointLight}, {}},
    {{MFn::kSpotLight},
     {{"cone_angle", "coneAngle", kValueDouble},
      {"penumbra_angle", "penumbraAngle", kValueDouble},
      {"drop_off", "dropOff", kValueDouble},
      {"left_barn_door_angle", "leftBarnDoor", kValueDouble},
      {"right_barn_door_angle", "rightBarnDoor", kValueDouble},
      {"top_barn_door_angle", "topBarnDoor", kValueDouble},
      {"bottom_barn_door_angle", "bottomBarnDoor", kValueDouble}}},
    {{MFn::kVolumeLight}, {{"arc", "arc", kValueDouble}, {"cone_end_radius", "coneEndRadius", kValueDouble}}},
};

// ---- transforms

const Rows kTransformRows = {{"translate", "translate", kValueVector},
                             {"rotation", "rotate", kValueRotation},
                             {"scale", "scale", kValueVector},
                             {"visible", "visibility", kValueBool}};
// Reached only after FeedsParticles has found a particle shape on the emitter.
const Rows kEmitterRows = {{"max_distance", "maxDistance", kValueDouble},
                           {"min_distance", "minDistance", kValueDouble},
                           {"direction", "direction", kValueVector},
                           {"spread", "spread", kValueDouble},
                           {"particle_colour", "particleColor", kValueColour}};
// Common to every field; the rows of its kind from kFieldKinds follow in the same record.
const Rows kFieldRows = {{"magnitude", "magnitude", kValueDouble},
                         {"attenuation", "attenuation", kValueDouble},
                         {"max_distance", "maxDistance", kValueDouble},
                         {"use_max_distance", "useMaxDistance", kValueBool},
                         {"per_vertex", "applyPerVertex", kValueBool}};
// Shared by the air, drag, gravity, uniform and volume axis fields, so a change here alters all
// five.
const BindingRow kDirectionRow = {"direction", "direction", kValueVector};
// The flags of these groups are not read, since BindTransform passes the ones from the export
// options. The turbulence "phase" row is only a first binding: RebindTurbulencePhase gives it its
// three plugs afterwards.
const std::vector<RowGroup> kFieldKinds = {
    {{MFn::kAirField},
     {kDirectionRow,
      {"speed", "speed", kValueDouble},
      {"inherit_velocity", "inheritVelocity", kValueDouble},
      {"component_only", "componentOnly", kValueBool},
      {"spread", "spread", kValueDouble},
      {"enable_spread", "enableSpread", kValueBool},
      {"inherit_rotation", "inheritRotation", kValueBool}}},
    {{MFn::kDragField}, {kDirectionRow, {"use_direction", "useDirection", kValueBool}}},
    {{MFn::kGravityField}, {kDirectionRow}},
    {{MFn::kNewtonField}, {{"min_distance", "minDistance", kValueDouble}}},
    {{MFn::kRadialField}, {{"radial_type", "radialType", kValueDouble}}},
    {{MFn::kTurbulenceField}, {{"frequency", "frequency", kValueDouble}, {"phase", "phase", kValueVector}}},
    {{MFn::kUniformField}, {kDirectionRow}},
    {{MFn::kVolumeAxisField},
     {kDirectionRow,
      {"directional_speed", "directionalSpeed", kValueDouble},
      {"invert_attenuation", "invertAttenuation", kValueBool},
      {"speed_along_axis", "alongAxis", kValueDouble},
      {"speed_around_axis", "aroundAxis", kValueDouble},
      {"speed_away_from_axis", "awayFromAxis", kValueDouble},
      {"speed_away_from_center", "awayFromCenter", kValueDouble},
      {"turbulence_frequency", "turbulenceFrequency", kValueVector},
      {"turbulence_offset", "turbulenceOffset", kValueVector},
      {"turbulence", "turbulence", kValueDouble},
      {"turbulence_speed", "turbulenceSpeed", kValueDouble},
      {"detail_turbulence", "detailTurbulence", kValueDouble}}},
    {{MFn::kVortexField}, {{"axis", "axis", kValueVector}}},
};

// ---- deformers

const BindingRow kLowBound = {"low_bound", "lowBound", kValueDouble};
const BindingRow kHighBound = {"high_bound", "highBound", kValueDouble};
// Used by the sine and wave handles, as are the wavelength, dropoff and offset rows below.
const BindingRow kAmplitude = {"amplitude", "amplitude", kValueDouble};
const BindingRow kWavelength = {"wavelength", "wavelength", kValueDouble};
// The wrap deformer spells out a row of its own with the same names, so an edit here does not
// reach it.
const BindingRow kDropoff = {"dropoff", "dropoff", kValueDouble};
const BindingRow kOffset = {"offset", "offset", kValueDouble};
// For the wrap and sculpt deformers only; emitters and fields have separate rows for their
// max_distance.
const BindingRow kMaxDistance = {"max_distance", "maxDistance", kValueDouble};
// Array kinds stand where the host attribute has one element per target or wire, as with blend
// shape weights and wire scale; the other rows are single values.
const std::vector<RowGroup> kDeformerKinds = {
    {{MFn::kBlendShape}, {{"weights", "weight", kValueDoubleArray}}},
    {{MFn::kJiggleDeformer},
     {{"motion_multiplier", "motionMultiplier", kValueDouble},
      {"force_along_normal", "forceAlongNormal", kValueDouble},
      {"force_on_tangent", "forceOnTangent", kValueDouble},
      {"stiffness", "stiffness", kValueDouble},
      {"damping", "damping", kValueDouble},
      {"jiggle_weight", "jiggleWeight", kValueDouble},
      {"direction_bias", "directionBias", kValueDouble}}},
    {{MFn::kBendHandle}, {kLowBound, kHighBound, {"curvature", "curvature", kValueDouble}}},
    {{MFn::kFlareHandle},
     {kLowBound,
      kHighBound,
      {"start_flare_x", "startFlareX", kValueDouble},
      {"start_flare_z", "startFlareZ", kValueDouble},
      {"end_flare_x", "endFlareX", kValueDouble},
      {"end_flare_z", "endFlareZ", kValueDouble},
      {"curve", "curve", kValueDouble}}},
    {{MFn::kSineHandle}, {kLowBound, kHighBound, kAmplitude, kWavelength, kDropoff, kOffset}},
    {{MFn::kSquashHandle},
     {kLowBound,
      kHighBound,
      {"start_smoothness", "startSmoothness", kValueDouble},
      {"end_smoothness", "endSmoothness", kValueDouble},
      {"expand", "expand", kValueDouble},
      {"factor", "factor", kValueDouble}}},
    {{MFn::kTwistHandle},
     {kLowBound, kHighBound, {"start_angle", "startAngle", kValueDouble}, {"end_angle", "endAngle", kValueDouble}}},
    // A wave has radii where the others have bounds; the names are its class's properties.
    {{MFn::kWaveHandle},
     {{"min_radius", "minRadius", kValueDouble},
      {"max_radius", "maxRadius", kValueDouble},
      kAmplitude,
      kWavelength,
      kDropoff,
      {"dropoff_position", "dropoffPosition", kValueDouble},
      kOffset}},
    {{MFn::kWireDeformer},
     {{"wire_scale", "wireScale", kValueDoubleArray},
      {"wire_dropoff_distance", "wireDropoff", kValueDoubleArray},
      {"local_intensity", "localIntensity", kValueDouble},
      {"rotation", "rotation", kValueDouble}}},
    {{MFn::kWrapDeformer},
     {{"dropoff", "dropoff", kValueDouble},
      {"smoothness", "smoothness", kValueDouble},
      {"weight_threshold", "weightThreshold", kValueDouble},
      kMaxDistance}},
    {{MFn::kSculptDeformer},
     {{"max_displacement", "maximumDisplacement", kValueDouble},
      {"start_position", "startPosition", kValueVector},
      {"dropoff_distance", "dropoffDistance", kValueDouble},
      kMaxDistance}},
};

// ---- the transform table's steps that can end it

// The node's plug of that name; false after showing the host's text.
bool FindNodePlug(const MObject& node, const char* name, MPlug& plug) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    // The plug is assigned even when the lookup fails, so a caller may use it only after a true
    // result.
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
    // Length of the unbroken run of fed targets from the start, not the total of fed ones.
    unsigned listed = 0;
    bool listing = true;
    for (unsigned i = 0; i < count; ++i) {
        const MPlug target = targets.elementByPhysicalIndex(i, &status);
        if (Failed(status)) return false;
        const unsigned children = target.numChildren(&status);
        if (Failed(status)) return false;
        // Children are told apart by short name with the index in front: for i = 2 the weight is
        // "tg[2].tw" and the two inputs are "tg[2].tpm" and "tg[2].tgm".
        const std::string prefix = "tg[" + std::to_string(i) + "].";
        bool fed = false;
        for (unsigned c = 0; c < children; ++c) {
            const MPlug child = target.child(c, &status);
            if (Failed(status)) return false;
            const MString name = child.partialName(false, false, false, false, false, false, &status);
            if (Failed(status)) return false;
            MPlugArray drivers;
            // Asks for incoming connections only. A plug has at most one source, so the first
            // entry is the whole answer, and an empty array means that nothing drives the child.
            child.connectedTo(drivers, true, false, &status);
            if (Failed(status)) return false;
            // Weights are rebound for every target, also for those past the end of the list;
            // KeepArrayElements deals with these once the loop is done.
            if (name.str() == prefix + "tw") record.RebindArrayElement("weights", i, drivers.length() > 0 ? drivers[0] : child);
            else if (name.str() == prefix + "tpm" || name.str() == prefix + "tgm") fed = fed || drivers.length() > 0;
        }
        // Once false this stays false. Targets that are fed, unfed and fed again give listed = 1:
        // the third has an input but lies behind the gap.
        listing = listing && fed;
        if (listing) ++listed;
    }
    // Has to wait for the end of the loop, because the length of the list is known only then.
    // Without targets it is 0.
    record.KeepArrayElements("weights", listed);
    return true;
}

// An emitter animates only while it feeds a particle shape, as only then it is exported.
bool FeedsParticles(const MObject& node, bool& feeds) {
    // Set before the first host call, so that each early return leaves a defined answer.
    feeds = false;
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    // The host fails the call for a node without connections: that is no error here.
    MPlugArray plugs;
    status = fn.getConnections(plugs);
    // The empty array is tested before the status on purpose: an unconnected emitter then returns
    // true with feeds false, and only a failure that still returned plugs counts as an error.
    if (plugs.length() == 0) return true;
    if (Failed(status)) return false;
    for (unsigned i = 0; i < plugs.length() && !feeds; ++i) {
        MPlugArray others;
        // Looks both ways, so it does not matter whether the emitter or the particle shape is the
        // source of the connection.
        plugs[i].connectedTo(others, true, true, &status);
        if (Failed(status)) return false;
        // apiType compares the node's exact type, unlike the hasFn tests elsewhere, which accept
        // derived types too. The first match ends both loops.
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
    // The name must stay the same as in the turbulence row of kFieldKinds, since it picks the
    // binding that gets the three plugs.
    record.RebindVectorPlugs("phase", x, y, z);
    return true;
}

// The option's number is used directly as the stream flags when it is 1, 2 or 3. Anything else,
// such as 0 or 4, falls back to sampled keys, so a transform is never bound without a stream.
AnimStreamFlags TransformFlags(const ExportOptions& options) {
    const int requested = options.animTakeOptions;
    return requested >= 1 && requested <= 3 ? requested : kSampledKeys;
}

// The transform table's sections; false when a host failure or an emitter without
// particles leaves the node without a record.
bool BindTransform(AnimatedNode& record, const ExportOptions& options) {
    const MObject node = record.GetNode();
    const AnimStreamFlags flags = TransformFlags(options);
    // The sections are separate tests rather than alternatives: a node that passes several
    // collects the rows of each.
    if (node.hasFn(MFn::kTransform)) Bind(record, kTransformRows, flags);
    if (options.constraints && node.hasFn(MFn::kConstraint)) {
        // Binds the whole target array first; RebindConstraintWeights then replaces the plug of
        // each element by the one that holds or drives its weight.
        record.AddBinding(kValueDoubleArray, "weights", "target", flags);
        if (!RebindConstraintWeights(record)) return false;
    }
    // Independent of the weights above: a constraint outside these four kinds has weights but no
    // offset.
    if (options.constraints && (node.hasFn(MFn::kAimConstraint) || node.hasFn(MFn::kOrientConstraint) ||
                                node.hasFn(MFn::kPointConstraint) || node.hasFn(MFn::kScaleConstraint)))
        record.AddBinding(kValueVector, "offset", "offset", flags);
    if (node.hasFn(MFn::kEmitter)) {
        bool feeds = false;
        // Both outcomes drop the whole record, including transform rows bound above: a host
        // failure, and an emitter that feeds no particle shape.
        if (!FeedsParticles(node, feeds) || !feeds) return false;
        Bind(record, kEmitterRows, flags);
    }
    if (node.hasFn(MFn::kField)) Bind(record, kFieldRows, flags);
    if (const RowGroup* kind = FirstGroup(node, kFieldKinds)) {
        // Takes the flags from the options and not kind->flags, so a field's own attributes go to
        // the same streams as its translation.
        Bind(record, kind->rows, flags);
        // Must follow the Bind above, which adds the "phase" binding that is changed here.
        if (node.hasFn(MFn::kTurbulenceField) && !RebindTurbulencePhase(record)) return false;
    }
    return true;
}

} // namespace

// The tests are nested, so each level adds to the one before: a plain Lambert has 4 bindings, a
// phong 4 + 1 + 1 = 6 and an anisotropic material 4 + 1 + 7 = 12. A material that is not a Lambert
// is appended with no bindings.
void AddMaterialAnimAttrs(NodeRegistry& registry, const MObject& node) {
    AnimatedNode record(node);
    if (node.hasFn(MFn::kLambert)) {
        Bind(record, kLambertRows, kBothStreams);
        if (node.hasFn(MFn::kReflective)) {
            Bind(record, kReflectiveRows, kBothStreams);
            BindFirstGroup(record, kSpecularModels);
        }
    }
    registry.AppendAnimatedMaterial(std::move(record));
}

// A light draws on three tables: a spot light gets 3 rows from kShapeGroups, 5 shadow rows and 7
// of its own, 15 in all, while a point light stops at 8. Other shapes use kShapeGroups alone, and
// a shape without a group is still appended, with no bindings.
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
    registry.AppendAnimatedShape(std::move(record));
}

// Unlike the other three, this one can leave the node out of the registry. CurrentOptions must be
// set before the call, as it is dereferenced untested.
void AddTransformAnimAttrs(NodeRegistry& registry, const MObject& node) {
    AnimatedNode record(node);
    if (BindTransform(record, *CurrentOptions)) registry.AppendAnimatedTransform(std::move(record));
}

// A deformer of a kind not listed gets a record without bindings.
void AddDeformerAnimAttrs(NodeRegistry& registry, const MObject& node) {
    AnimatedNode record(node);
    BindFirstGroup(record, kDeformerKinds);
    registry.AppendAnimatedDeformer(std::move(record));
}

} // namespace VRQ
