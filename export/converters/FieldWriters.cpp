// Dynamics field and emitter chunks: the chunk frame, the transform part, for fields the
// field part, then the keys of the kind, in the order the format's readers take them.
#include <MFnAirField.h>
#include <MFnDagNode.h>
#include <MFnDragField.h>
#include <MFnGravityField.h>
#include <MFnNewtonField.h>
#include <MFnRadialField.h>
#include <MFnTurbulenceField.h>
#include <MFnUniformField.h>
#include <MFnVolumeAxisField.h>
#include <MFnVortexField.h>
#include <MGlobal.h>
#include <MPlugArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "HostStatus.h"
#include "converters/DataIds.h"

namespace VRQ {

namespace {

// Without current options the older layout is written.
bool LayoutFour() {
    return CurrentOptions && CurrentOptions->vrq_version >= 4;
}

float Single(double value) {
    return static_cast<float>(value);
}

// A value line and then the status of the host call that gave the value.
bool FloatKey(ChunkWriter& writer, const char* key, float value, const MStatus& status) {
    writer.WriteFloatValue(key, value);
    return !Failed(status);
}

// Writes the flag as 1 or 0. As in FloatKey, the line is already out when a failed status stops
// the caller's chain.
bool BoolKey(ChunkWriter& writer, const char* key, bool value, const MStatus& status) {
    writer.WriteIntValue(key, value ? 1 : 0);
    return !Failed(status);
}

// A vector is written only when the host gave it.
bool VectorKey(ChunkWriter& writer, const char* key, const MVector& value, const MStatus& status) {
    if (Failed(status)) return false;
    writer.WriteVectorValue(key, value);
    return true;
}

// The mean of the node's per-axis world scale, in single precision.
bool MeanScale(const MObject& node, float& mean) {
    MStatus status;
    const MFnDagNode dag(node, &status);
    if (Failed(status)) return false;
    MDagPath path;
    if (Failed(dag.getPath(path))) return false;
    const MFloatVector scale = WorldScale(path);
    mean = (scale.x + scale.y + scale.z) / 3.0f;
    return true;
}

// A missing attribute counts as a failure here, so this is for values the chunk cannot do without.
// The WritePlug calls are for lines that may be absent.
bool ReadIntPlug(const MObject& node, const char* attribute, int& value) {
    MStatus status;
    const MPlug plug = MFnDependencyNode(node).findPlug(attribute, &status);
    return !Failed(status) && !Failed(plug.getValue(value));
}

bool ReadDoublePlug(const MObject& node, const char* attribute, double& value) {
    MStatus status;
    const MPlug plug = MFnDependencyNode(node).findPlug(attribute, &status);
    return !Failed(status) && !Failed(plug.getValue(value));
}

// The order is shared by fields and emitters, which differ only in where they start counting, so a
// change here affects both.
const char* const kShapeWords[] = {"CUBE", "SPHERE", "CYLINDER", "CONE", "TORUS"};
// Must equal the number of words above, since both lookups use it as their bound.
const int kShapeCount = 5;

// A field's volume shapes count from 1 (0 is none); an emitter's from 0, and an emitter
// volume is a cube unless it says otherwise.
const char* FieldShapeWord(int shape) {
    return shape >= 1 && shape <= kShapeCount ? kShapeWords[shape - 1] : "NONE";
}

// Shape 0 gives CUBE and 4 gives TORUS, one lower than for a field. Values outside that range also
// fall back to CUBE.
const char* EmitterShapeWord(int shape) {
    return shape >= 0 && shape < kShapeCount ? kShapeWords[shape] : "CUBE";
}

// Types 2 and 3 share one word, so the file does not tell them apart. Type 0 and any unlisted
// value come out as DIRECTIONAL.
const char* EmitterTypeWord(int type) {
    switch (type) {
    case 1: return "OMNI";
    case 2:
    case 3: return "GEOMETRY";
    case 4: return "VOLUME";
    default: return "DIRECTIONAL";
    }
}

void WriteWordLine(ChunkWriter& writer, const char* key, const char* word) {
    writer << '\t' << key << ' ' << word << '\n';
}

// Common start of the field writers: the opening line, then the transform and shared field keys.
// If the opening fails, the rest is not attempted.
bool OpenField(ChunkWriter& writer, const MObject& node, const NodeRegistry& registry, const char* keyword) {
    return WriteChunkOpen(writer, node, keyword) && writer.WriteFieldCommon(node, registry);
}

// The turbulence phase: the z phase alone in older layouts, all three from layout 4.
bool WritePhase(ChunkWriter& writer, const MObject& node) {
    double phase[3] = {0.0, 0.0, 0.0};
    if (!LayoutFour()) {
        // Only the z entry is read and used on this path, as the older key holds a single number.
        if (!ReadDoublePlug(node, "phaseZ", phase[2])) return false;
        writer.WriteFloatValue("phase", Single(phase[2]));
        return true;
    }
    const char* const axes[] = {"phaseX", "phaseY", "phaseZ"};
    // All three are read before the line is written, so a failure on a later axis leaves no
    // partial phase.
    for (int i = 0; i < 3; ++i)
        if (!ReadDoublePlug(node, axes[i], phase[i])) return false;
    writer.WriteVectorValue("phase", MVector(phase[0], phase[1], phase[2]));
    return true;
}

// What the emitter is connected to: the particle shape it feeds and the geometry that
// emits, with that geometry's transform. A later match replaces an earlier one.
struct EmitterLinks {
    bool particleShape = false;
    int shape = 0;
    int object = 0;
    int transform = 0;
};

// Looks one step further upstream: the connector is not geometry itself, so the plugs feeding its
// localGeometry input are followed to the node that is.
bool ReadGeometryConnector(const MObject& connector, EmitterLinks& links) {
    MStatus status;
    const MFnDependencyNode fn(connector, &status);
    if (Failed(status)) return false;
    const MPlug local = fn.findPlug("localGeometry", &status);
    if (Failed(status)) return false;
    MPlugArray feeding;
    local.connectedTo(feeding, true, false, &status);
    if (Failed(status)) return false;
    for (unsigned i = 0; i < feeding.length(); ++i) {
        const MObject geometry = feeding[i].node();
        // Meshes, curves, lattices and surfaces count as emitting geometry; other nodes feeding
        // the input are passed over.
        if (!geometry.hasFn(MFn::kMesh) && !geometry.hasFn(MFn::kNurbsCurve) && !geometry.hasFn(MFn::kLattice) &&
            !geometry.hasFn(MFn::kNurbsSurface))
            continue;
        links.object = DataIdOfNode(geometry);
        // Takes the geometry's first parent, so for an instanced shape the transform of its first
        // instance is the one recorded.
        if (links.object != 0) links.transform = DataIdOfNode(MFnDagNode(geometry).parent(0));
    }
    return true;
}

// Walks every connected plug of the emitter and sorts the nodes at the other end by type. Finding
// no particle shape is not a failure here; WriteEmitter decides that from the flag.
bool ReadEmitterLinks(const MObject& emitter, EmitterLinks& links) {
    MStatus status;
    const MFnDagNode fn(emitter, &status);
    if (Failed(status)) return false;
    MPlugArray plugs;
    const MStatus listed = fn.getConnections(plugs);
    // Has to come before the status test, or an emitter without connections would count as a host
    // failure instead of one with no links.
    if (plugs.length() == 0) return true;  // the host answers a failure for no connections
    if (Failed(listed)) return false;
    for (unsigned i = 0; i < plugs.length(); ++i) {
        MPlugArray others;
        // Both directions are asked for, so a particle shape or connector is found whichever side
        // of the connection the emitter is on.
        plugs[i].connectedTo(others, true, true, &status);
        if (Failed(status)) return false;
        for (unsigned k = 0; k < others.length(); ++k) {
            const MObject other = others[k].node();
            if (other.apiType() == MFn::kParticle) {
                const MFnDependencyNode particle(other, &status);
                if (Failed(status)) return false;
                links.shape = DataIdOfName(particle.name().asChar());
                links.particleShape = true;
            } else if (other.apiType() == MFn::kGeometryConnector) {
                if (!ReadGeometryConnector(other, links)) return false;
            }
        }
    }
    return true;
}

} // namespace

// Writes the part that all field kinds share and must run between the chunk's opening line and the
// kind's own keys, which OpenField ensures. The first failing step ends it, so keys after that
// step are not written.
bool ChunkWriter::WriteFieldCommon(const MObject& node, const NodeRegistry& registry) {
    if (!WriteTransformPart(node, registry)) return false;
    MStatus status;
    const MFnField fn(node, &status);
    if (Failed(status)) return false;
    float mean = 1.0f;
    if (!MeanScale(node, mean)) return false;
    // Of these values only the maximum distance is multiplied by the mean scale: a distance of 20
    // under a mean of 1.5 is written as 30. Magnitude and attenuation go out as the host gives
    // them.
    if (!FloatKey(*this, "magnitude", Single(fn.magnitude(&status)), status) ||
        !FloatKey(*this, "attenuation", Single(fn.attenuation(&status)), status) ||
        !FloatKey(*this, "max_distance", Single(fn.maxDistance(&status)) * mean, status) ||
        !BoolKey(*this, "use_max_distance", fn.useMaxDistance(&status), status) ||
        !BoolKey(*this, "per_vertex", fn.perVertex(&status), status))
        return false;
    // Older layouts end the common part here; the volume keys below belong to layout 4 and later.
    if (!LayoutFour()) return true;
    int shape = 0;
    // The shape word is required, so a node without this attribute fails, in contrast to the
    // optional lines that follow.
    if (!ReadIntPlug(node, "volumeShape", shape)) return false;
    WriteWordLine(*this, "volume_shape", FieldShapeWord(shape));
    // A missing attribute leaves its line out.
    WritePlugInt("volume_exclusion", node, "volumeExclusion");
    WritePlugFloat3("volume_offset", node, "volumeOffset");
    WritePlugFloat("volume_sweep", node, "volumeSweep", 1.0f);
    WritePlugFloat("inner_radius", node, "sectionRadius", 1.0f);
    return true;
}

// A chain of conditions carries the key order: each key is written only if the ones before it
// succeeded, and the closing line comes last. The other field writers work the same way.
bool ChunkWriter::WriteAirField(const MObject& node, const NodeRegistry& registry) {
    MStatus s;
    const MFnAirField fn(node, &s);
    if (Failed(s)) return false;
    float mean = 1.0f;
    // The mean is taken before the chunk is opened, so a failure there writes nothing. It scales
    // the speed further down, while the spread and inherited velocity stay unscaled.
    return MeanScale(node, mean) && OpenField(*this, node, registry, "AIR_FIELD") &&
           VectorKey(*this, "direction", fn.direction(&s), s) &&
           FloatKey(*this, "speed", Single(fn.speed(&s)) * mean, s) &&
           FloatKey(*this, "inherit_velocity", Single(fn.inheritVelocity(&s)), s) &&
           BoolKey(*this, "inherit_rotation", fn.inheritRotation(&s), s) &&
           BoolKey(*this, "component_only", fn.componentOnly(&s), s) &&
           FloatKey(*this, "spread", Single(fn.spread(&s)), s) &&
           BoolKey(*this, "enable_spread", fn.enableSpread(&s), s) && WriteChunkClose(*this, node);
}

// The direction is written even when use_direction is 0, so the key is present in both cases.
bool ChunkWriter::WriteDragField(const MObject& node, const NodeRegistry& registry) {
    MStatus s;
    // Attaching the function set first means that a node of another kind is turned away before any
    // output.
    const MFnDragField fn(node, &s);
    if (Failed(s)) return false;
    return OpenField(*this, node, registry, "DRAG_FIELD") && VectorKey(*this, "direction", fn.direction(&s), s) &&
           BoolKey(*this, "use_direction", fn.useDirection(&s), s) && WriteChunkClose(*this, node);
}

// The direction is the one key of its own; strength and falloff come from the magnitude and
// attenuation in the common part.
bool ChunkWriter::WriteGravityField(const MObject& node, const NodeRegistry& registry) {
    MStatus s;
    const MFnGravityField fn(node, &s);
    if (Failed(s)) return false;
    return OpenField(*this, node, registry, "GRAVITY_FIELD") && VectorKey(*this, "direction", fn.direction(&s), s) &&
           WriteChunkClose(*this, node);
}

// The minimum distance gets the same mean scale as the maximum distance in the common part, which
// keeps the two comparable in the file.
bool ChunkWriter::WriteNewtonField(const MObject& node, const NodeRegistry& registry) {
    MStatus s;
    const MFnNewtonField fn(node, &s);
    if (Failed(s)) return false;
    float mean = 1.0f;
    return MeanScale(node, mean) && OpenField(*this, node, registry, "NEWTON_FIELD") &&
           FloatKey(*this, "min_distance", Single(fn.minDistance(&s)) * mean, s) && WriteChunkClose(*this, node);
}

// The type is written as a float value, not as a word or an integer, so fractional values survive.
bool ChunkWriter::WriteRadialField(const MObject& node, const NodeRegistry& registry) {
    MStatus s;
    const MFnRadialField fn(node, &s);
    if (Failed(s)) return false;
    return OpenField(*this, node, registry, "RADIAL_FIELD") &&
           FloatKey(*this, "radial_type", Single(fn.radialType(&s)), s) && WriteChunkClose(*this, node);
}

// The phase goes last, after the frequency, and its form depends on the layout: a single number or
// a vector.
bool ChunkWriter::WriteTurbulenceField(const MObject& node, const NodeRegistry& registry) {
    MStatus s;
    const MFnTurbulenceField fn(node, &s);
    if (Failed(s)) return false;
    return OpenField(*this, node, registry, "TURBULENCE_FIELD") &&
           FloatKey(*this, "frequency", Single(fn.frequency(&s)), s) && WritePhase(*this, node) &&
           WriteChunkClose(*this, node);
}

// Like gravity, it adds just a direction to the common part; the keyword is what tells the two
// chunks apart.
bool ChunkWriter::WriteUniformField(const MObject& node, const NodeRegistry& registry) {
    MStatus s;
    const MFnUniformField fn(node, &s);
    if (Failed(s)) return false;
    return OpenField(*this, node, registry, "UNIFORM_FIELD") && VectorKey(*this, "direction", fn.direction(&s), s) &&
           WriteChunkClose(*this, node);
}

// The vector goes out under the key "axis", not "direction" as in the other fields that have one.
bool ChunkWriter::WriteVortexField(const MObject& node, const NodeRegistry& registry) {
    MStatus s;
    const MFnVortexField fn(node, &s);
    if (Failed(s)) return false;
    return OpenField(*this, node, registry, "VORTEX_FIELD") && VectorKey(*this, "axis", fn.axis(&s), s) &&
           WriteChunkClose(*this, node);
}

// The speeds here are written as the host gives them, with no mean scale applied. All keys are
// written in every layout; only the volume keys of the common part depend on it.
bool ChunkWriter::WriteVolumeAxisField(const MObject& node, const NodeRegistry& registry) {
    MStatus s;
    const MFnVolumeAxisField fn(node, &s);
    if (Failed(s)) return false;
    return OpenField(*this, node, registry, "VOLUME_AXIS_FIELD") &&
           VectorKey(*this, "direction", fn.direction(&s), s) &&
           FloatKey(*this, "directional_speed", Single(fn.directionalSpeed(&s)), s) &&
           BoolKey(*this, "invert_attenuation", fn.invertAttenuation(&s), s) &&
           FloatKey(*this, "speed_along_axis", Single(fn.speedAlongAxis(&s)), s) &&
           FloatKey(*this, "speed_around_axis", Single(fn.speedAroundAxis(&s)), s) &&
           FloatKey(*this, "speed_away_from_axis", Single(fn.speedAwayFromAxis(&s)), s) &&
           FloatKey(*this, "speed_away_from_center", Single(fn.speedAwayFromCenter(&s)), s) &&
           FloatKey(*this, "turbulence", Single(fn.turbulence(&s)), s) &&
           FloatKey(*this, "turbulence_speed", Single(fn.turbulenceSpeed(&s)), s) &&
           VectorKey(*this, "turbulence_frequency", fn.turbulenceFrequency(&s), s) &&
           VectorKey(*this, "turbulence_offset", fn.turbulenceOffset(&s), s) &&
           FloatKey(*this, "detail_turbulence", Single(fn.detailTurbulence(&s)), s) && WriteChunkClose(*this, node);
}

// Emitters take the transform part but not the common field part, so their distances and volume
// keys are written here. Links are read before the chunk opens, so an emitter without a particle
// shape produces an error message and no output.
bool ChunkWriter::WriteEmitter(const MObject& node, const NodeRegistry& registry) {
    EmitterLinks links;
    if (!ReadEmitterLinks(node, links)) return false;
    if (!links.particleShape) {
        MGlobal::displayError("Emitter not connected to a particle shape");
        return false;
    }
    if (!WriteChunkOpen(*this, node, "EMITTER") || !WriteTransformPart(node, registry)) return false;
    // Plug keys whose attribute is missing leave their line out.
    WriteIntValue("shape", links.shape);
    WritePlugFloat("rate", node, "rat", 1.0f);
    WritePlugFloat("max_distance", node, "max", 1.0f);
    WritePlugFloat("min_distance", node, "min", 1.0f);
    WritePlugFloat3("direction", node, "d");
    WritePlugFloat("spread", node, "spr", 1.0f);
    WritePlugFloat3("particle_colour", node, "pc");
    // Older layouts go straight from the particle colour to the closing line.
    if (LayoutFour()) {
        int type = 0;
        // Unlike the plug keys above, the emitter type and the volume shape must be readable; if
        // either is not, the chunk ends early without its closing line.
        if (!ReadIntPlug(node, "emitterType", type)) return false;
        WriteWordLine(*this, "emitter_type", EmitterTypeWord(type));
        // Both ids are written for every emitter type and stay 0 when no emitting geometry was
        // found.
        WriteIntValue("emitter_object", links.object);
        WriteIntValue("emitter_transform", links.transform);
        int shape = 0;
        if (!ReadIntPlug(node, "volumeShape", shape)) return false;
        // Uses the emitter's numbering, where 0 is a cube; the field lookup would turn the same 0
        // into NONE.
        WriteWordLine(*this, "volume_shape", EmitterShapeWord(shape));
        WritePlugFloat3("volume_offset", node, "volumeOffset");
        WritePlugFloat("volume_sweep", node, "volumeSweep", 1.0f);
        WritePlugFloat("inner_radius", node, "sectionRadius", 1.0f);
        WritePlugFloat("speed", node, "speed", 1.0f);
        WritePlugFloat("speed_random", node, "speedRandom", 1.0f);
        // Particle settings the host keeps on the particle shape, not the emitter.
        const struct {
            // The text is the output key, and the table's order is the order of the lines in the
            // file.
            const char* key;
            float value;
        } constants[] = {{"size", 1}, {"size_random", 0}, {"mass", 1}, {"mass_random", 0}, {"alpha", 1},
                         {"alpha_random", 0}, {"hue_offset", 0}, {"saturation_offset", 0}, {"luminance_offset", 0}};
        // Written for every emitter of this layout with fixed values, size as 1 and size_random as
        // 0 for instance, so these lines are present whatever the node holds.
        for (const auto& constant : constants) WriteFloatValue(constant.key, constant.value);
    }
    return WriteChunkClose(*this, node);
}

} // namespace VRQ
