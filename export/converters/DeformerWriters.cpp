// Deformer chunks: SKIN, JOINT_CLUSTER and CLUSTER (one chunk per affected geometry),
// BLEND_SHAPE, WIRE_DEFORMER, WRAP_DEFORMER, SCULPT_DEFORMER, JIGGLE_DEFORMER and the six
// NONLINEAR_* kinds. Every chunk starts with the deformer part: "affected", then, from
// file version 4, "envelope_weight".
#include <string>
#include <vector>

#include <MDagPathArray.h>
#include <MDoubleArray.h>
#include <MFloatArray.h>
#include <MFnBlendShapeDeformer.h>
#include <MFnDagNode.h>
#include <MFnGeometryFilter.h>
#include <MFnSet.h>
#include <MFnSkinCluster.h>
#include <MFnWeightGeometryFilter.h>
#include <MFnWireDeformer.h>
#include <MItGeometry.h>
#include <MObjectArray.h>
#include <MPlugArray.h>
#include <MSelectionList.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "HostStatus.h"
#include "NodeRegistry.h"

namespace VRQ {

namespace {

int IdOfName(const MString& name) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    return registry ? registry->IdOfName(name.asChar()) : 0;
}
int IdOfNode(const MObject& node) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    return registry ? registry->IdOfNode(node) : 0;
}
// False also when no options exist, so the chunks then take the layout used before version 4,
// without envelope lines and without base wire ids.
bool VersionFour() { return CurrentOptions && CurrentOptions->vrq_version >= 4; }

bool WriteAffected(ChunkWriter& w, int id) {
    MIntArray affected;
    affected.append(id);
    return w.WriteIntArrayValue("affected", affected);
}
// For nodes whose envelope is read from the plug. The skin, cluster and blend shape writers take
// envelope() from their function set instead, so both ways must keep the same key and version
// test.
void WriteEnvelopePlug(ChunkWriter& w, const MObject& node) {
    if (VersionFour()) w.WritePlugFloat("envelope_weight", node, "envelope", 1.0f);
}

// The node of the first plug connected to `plug` either way; null when none.
MObject FirstConnected(const MPlug& plug, MStatus* status) {
    MPlugArray connected;
    plug.connectedTo(connected, true, true, status);
    // A failed query can also end in a null node, so callers must test `status` first to tell an
    // error from a plug with no connection. With several connections only the first counts.
    return connected.length() ? connected[0].node() : MObject();
}

// The first shape a deformer deforms. The geometry filter's query follows the chain, so a
// deformer followed by another one still names the shape, not the next deformer.
// False after an error; `geometry` stays null when the output reaches no shape.
bool FirstDeformedShape(const MObject& deformer, MObject& geometry) {
    MStatus status;
    const MFnGeometryFilter fn(deformer, &status);
    if (Failed(status)) return false;
    MObjectArray shapes;
    if (Failed(fn.getOutputGeometry(shapes))) return false;
    // Null entries are passed over. With none left `geometry` is not touched, so the caller must
    // pass it in null to recognise that case.
    for (unsigned i = 0; i < shapes.length(); ++i)
        if (!shapes[i].isNull()) {
            geometry = shapes[i];
            break;
        }
    return true;
}

// The geometry a deformer acts on could not be found: the export cannot go on.
bool NoDeformedGeometry(const MObject& node) {
    MGlobal::displayError(MString("Unable to find the geometry deformed by \"") + MFnDependencyNode(node).name() + "\"");
    return false;
}

// ---- skin clusters -------------------------------------------------------------------------------

// What one skin chunk needs from point to point; the selection arrays are sized once per
// skin cluster (never more entries than influences) and reused.
struct SkinPointScratch {
    // At least one slot even without influences, because WriteSkinPoint sets weights[0] before it
    // looks at any influence.
    explicit SkinPointScratch(size_t influences)
        : weights(influences ? influences : 1), indices(influences ? influences : 1) {}
    MDoubleArray hostWeights;
    std::vector<float> weights;
    std::vector<unsigned> indices;
};

// Writes one line for point j: the number of influences kept, then pairs of influence position and
// weight. The iterator is shared by the calls for one geometry, and a call that writes weights
// moves it on, so the calls must come in rising j.
bool WriteSkinPoint(ChunkWriter& w, const MFnSkinCluster& skin, const MDagPath& path, MItGeometry& points, int j,
                    size_t influences, SkinPointScratch& scratch) {
    // A done iterator has no current point to read.
    if (points.isDone()) {
        // The placeholder line keeps the number of lines equal to the num_points written above
        // them.
        w.WriteText("\t\t0\n");
        return true;
    }
    MStatus status;
    const MObject component = points.component(&status);
    if (Failed(status)) return false;
    unsigned count = 0;
    // One component is asked for, so hostWeights has one entry per influence, in influence order;
    // the entry's position is the index written out.
    if (Failed(skin.getWeights(path, component, scratch.hostWeights, count))) return false;
    if (count == 0 || points.index() != j) {
        w.WriteText("\t\t0\n");
        return true;
    }
    // The first selected influence takes 1 minus the others, so the point's weights add to 1.
    unsigned k = 0;
    // Worked example: host weights 0.25, 0.0005 and 0.7495 keep entries 0 and 2. Entry 2 lowers
    // slot 0 from 1 to 0.2505, and the line holds the count 2, then 0 0.2505, then 2 0.7495. The
    // share of the dropped entry thus goes to the first one kept.
    scratch.weights[0] = 1.0f;
    // The influence bound also protects the scratch arrays: k never exceeds l, and they have one
    // slot per influence.
    for (unsigned l = 0; l < count && l < influences && l < scratch.hostWeights.length(); ++l) {
        const float weight = static_cast<float>(scratch.hostWeights[l]);
        // The negated comparison drops a NaN weight too, along with negative and tiny ones.
        if (!(weight > 0.001f)) continue;
        if (k == 0) {
            // The weight itself is not stored, since slot 0 is found by subtraction; a point with
            // a single kept influence gets exactly 1.
            scratch.indices[0] = l;
        } else {
            scratch.weights[0] = scratch.weights[0] + (0.0f - weight);
            scratch.weights[k] = weight;
            scratch.indices[k] = l;
        }
        ++k;
    }
    ChunkLine line = w.Line();
    line << "\t\t" << k << "\t";
    for (unsigned e = 0; e < k; ++e) line << " " << scratch.indices[e] << " " << scratch.weights[e];
    if (Failed(points.next())) return false;
    line << "\n";
    return true;
}

// ---- clusters -------------------------------------------------------------------------------------

struct ClusterKind {
    const char* keyword;
    MObject (*matrixSource)(const MObject&);
    // Indents the weight block one step more, which CLUSTER uses and JOINT_CLUSTER does not.
    bool weightsOneLevelDeeper;
};

// Shared body of the two cluster writers: it finds the driving node first, then walks the members
// of the deformer set and writes a complete chunk for each, repeating the driver's id and the
// envelope. A set without members writes nothing and still succeeds.
bool WriteClusterChunks(ChunkWriter& w, const MObject& node, const ClusterKind& kind) {
    MStatus status;
    const MFnWeightGeometryFilter cluster(node, &status);
    if (Failed(status)) return false;
    const MObject source = kind.matrixSource(node);
    if (source.isNull()) {
        MGlobal::displayError("Joint is not attached to cluster.");
        return false;
    }
    const MFnDependencyNode sourceFn(source, &status);
    if (Failed(status)) return false;
    const MObject set = cluster.deformerSet(&status);
    if (Failed(status)) return false;
    const MFnSet setFn(set, &status);
    if (Failed(status)) return false;
    MSelectionList members;
    if (Failed(setFn.getMembers(members, true))) return false;
    for (unsigned i = 0; i < members.length(); ++i) {
        MDagPath path;
        MObject component;
        MFloatArray weights;
        // Path and component together say which points of the geometry belong to the cluster. The
        // weights and the iterator below must use the same pair, or weights and point indices
        // drift apart.
        if (Failed(members.getDagPath(i, path, component))) return false;
        if (Failed(cluster.getWeights(path, component, weights))) return false;
        if (!WriteChunkOpen(w, node, kind.keyword)) return false;
        WriteAffected(w, IdOfName(path.partialPathName()));
        if (VersionFour()) w.WriteFloatValue("envelope_weight", cluster.envelope());
        w.WriteIntValue("joint_id", IdOfNode(source));
        if (kind.weightsOneLevelDeeper) w.PushIndent();
        w.WriteIntValue("num_weights", static_cast<int>(weights.length()));
        MItGeometry points(path, component, &status);
        if (Failed(status)) return false;
        // weights[j] pairs with the j-th visited point, but the index written is the point's own:
        // a cluster over points 4 and 9 writes 4 with weights[0] and 9 with weights[1]. The second
        // bound guards against an array shorter than the component.
        for (unsigned j = 0; !points.isDone() && j < weights.length(); ++j, points.next())
            w.Line() << "\t\t\t" << points.index() << " " << weights[j] << "\n";
        if (kind.weightsOneLevelDeeper) w.PopIndent();
        if (!WriteChunkClose(w, node)) return false;
    }
    return true;
}

// ---- blend shapes ---------------------------------------------------------------------------------

// The option that must be on for a blend shape on a base of this kind; none for others.
const bool* BaseGate(MFn::Type base) {
    // A pointer separates no gate (null) from a gate that is off (false). It points into
    // CurrentOptions, so it may be used only while those options live.
    if (!CurrentOptions) return nullptr;
    switch (base) {
        case MFn::kMesh: return &CurrentOptions->mesh;
        case MFn::kLattice: return &CurrentOptions->lattice;
        case MFn::kNurbsCurve: return &CurrentOptions->nurbscurve;
        case MFn::kNurbsSurface: return &CurrentOptions->nurbssurface;
        default: return nullptr;
    }
}

// Whether the blend shape can be written: a base object, readable targets. Warnings as
// the checks go; false means skip (nothing written).
bool BlendTargetsReadable(const MFnBlendShapeDeformer& blend, const MObject& base) {
    // The targets are checked before the chunk is opened, so a skip leaves nothing behind in the
    // output.
    for (unsigned i = 0; i < blend.numWeights(); ++i) {
        MObjectArray targets;
        if (!blend.getTargets(base, static_cast<int>(i), targets)) {
            MGlobal::displayWarning(MString("[ERROR] Could not retrieve blend shape target. Probably because the original "
                                            "geometry target has been deleted: ") +
                                    blend.name() + "\n");
            continue;
        }
        MStatus status;
        // An empty list leaves the fresh status at success, so a target that has lost its geometry
        // object passes.
        if (targets.length()) {
            const MFnDagNode target(targets[0], &status);
        }
        if (!status) {
            MGlobal::displayWarning(
                MString("[BIG ERROR] Unable to attach function set to blend shape target. Skipping export of blend shape: ") +
                blend.name() + "\n");
            return false;
        }
    }
    return true;
}

// ---- non-linear deformers -------------------------------------------------------------------------

enum class Axis { kX, kY, kZ, kNone };
// One value line of the chunk: the host attribute, whose snake-case form becomes the key, and the
// axis of the handle's world scale that supplies its factor.
struct NonLinearParameter {
    const char* attribute;
    Axis factor;
};
struct NonLinearKind {
    MFn::Type handle;
    const char* keyword;
    std::vector<NonLinearParameter> parameters;
};

// Parameter order is the order of lines in the chunk, and each handle type appears once. For
// WriteNonLinearDeformer a new kind needs only an entry here, as it has no code for single kinds.
const std::vector<NonLinearKind>& NonLinearKinds() {
    static const std::vector<NonLinearKind> kinds = {
        {MFn::kBendHandle, "NONLINEAR_BEND", {{"lowBound", Axis::kY}, {"highBound", Axis::kY}, {"curvature", Axis::kNone}}},
        {MFn::kTwistHandle,
         "NONLINEAR_TWIST",
         {{"lowBound", Axis::kY}, {"highBound", Axis::kY}, {"startAngle", Axis::kNone}, {"endAngle", Axis::kNone}}},
        {MFn::kSquashHandle,
         "NONLINEAR_SQUASH",
         {{"lowBound", Axis::kY},
          {"highBound", Axis::kY},
          {"startSmoothness", Axis::kNone},
          {"endSmoothness", Axis::kNone},
          {"maxExpandPos", Axis::kNone},
          {"expand", Axis::kNone},
          {"factor", Axis::kNone}}},
        {MFn::kFlareHandle,
         "NONLINEAR_FLARE",
         {{"lowBound", Axis::kY},
          {"highBound", Axis::kY},
          {"startFlareX", Axis::kX},
          {"startFlareZ", Axis::kZ},
          {"endFlareX", Axis::kX},
          {"endFlareZ", Axis::kZ},
          {"curve", Axis::kNone}}},
        {MFn::kSineHandle,
         "NONLINEAR_SINE",
         {{"lowBound", Axis::kY},
          {"highBound", Axis::kY},
          {"amplitude", Axis::kX},
          {"wavelength", Axis::kY},
          {"dropoff", Axis::kNone},
          {"offset", Axis::kNone}}},
        {MFn::kWaveHandle,
         "NONLINEAR_WAVE",
         {{"maxRadius", Axis::kX},
          {"minRadius", Axis::kX},
          {"amplitude", Axis::kY},
          {"wavelength", Axis::kX},
          {"dropoff", Axis::kNone},
          {"dropoffPosition", Axis::kNone},
          {"offset", Axis::kNone}}},
    };
    return kinds;
}

// Parameters marked kNone do not depend on the handle's scale and get 1. With a world scale of (2,
// 3, 4), a sine handle's amplitude gets 2, its wavelength 3 and its dropoff 1.
float AxisFactor(const MFloatVector& scale, Axis axis) {
    switch (axis) {
        case Axis::kX: return scale.x;
        case Axis::kY: return scale.y;
        case Axis::kZ: return scale.z;
        default: return 1.0f;
    }
}

} // namespace

// Turns an attribute name into a chunk key: "startFlareX" becomes "start_flare_x". Each capital
// gets its own underscore, one at the start included, and characters outside A to Z are copied
// unchanged.
MString CamelToSnake(const char* text) {
    std::string out;
    for (const char* c = text; *c; ++c) {
        if (*c >= 'A' && *c <= 'Z') {
            out += '_';
            out += static_cast<char>(*c - 'A' + 'a');
        } else {
            out += *c;
        }
    }
    return MString(out.c_str());
}

// Looks only for a source feeding the plug, not for what the plug feeds. A missing attribute, a
// failed query and an unconnected plug all give null, which WriteClusterChunks reports as an
// error.
MObject JointClusterMatrixSource(const MObject& node) {
    MStatus status;
    const MFnDependencyNode fn(node, &status);
    if (!status) return MObject();
    const MObject matrix = fn.attribute("matrix", &status);
    if (!status) return MObject();
    MPlugArray sources;
    const bool connected = MPlug(node, matrix).connectedTo(sources, true, false, &status);
    return status && connected && sources.length() ? sources[0].node() : MObject();
}

// Accepts a connection in either direction, unlike the joint form, and takes the first.
MObject ClusterMatrixSource(const MObject& node) {
    MPlugArray connected;
    return MFnDependencyNode(node).findPlug("matrix").connectedTo(connected, true, true) && connected.length()
               ? connected[0].node()
               : MObject();
}

// The influence ids are gathered once and repeated in the chunk of each output geometry. Returning
// true covers both written and skipped; false is kept for errors.
bool ChunkWriter::WriteSkinCluster(const MObject& node) {
    MStatus status;
    const MFnSkinCluster skin(node, &status);
    if (Failed(status)) return false;
    MDagPathArray influencePaths;
    skin.influenceObjects(influencePaths, &status);
    if (!status) {
        MGlobal::displayWarning(MString("Could not determine influence bones to skincluster \"") + skin.name() +
                                "\". This might be because a required reference file is not loaded?\nThis node will "
                                "be skipped during export.\n");
        return true;
    }
    std::vector<unsigned> influences;
    influences.reserve(influencePaths.length());
    for (unsigned i = 0; i < influencePaths.length(); ++i) {
        const MObject influence = influencePaths[i].node(&status);
        if (Failed(status)) return false;
        // An influence with id 0 stays in the list: weight lines refer to influences by position,
        // and leaving one out would shift every later position.
        influences.push_back(static_cast<unsigned>(IdOfNode(influence)));
    }
    const unsigned outputs = skin.numOutputConnections(&status);
    if (Failed(status)) return false;
    SkinPointScratch scratch(influences.size());
    for (unsigned c = 0; c < outputs; ++c) {
        const unsigned index = skin.indexForOutputConnection(c, &status);
        if (Failed(status)) return false;
        MDagPath path;
        if (Failed(skin.getPathAtIndex(index, path))) return false;
        MItGeometry points(path, &status);
        if (Failed(status)) return false;
        const int geometry = IdOfName(path.partialPathName());
        // Geometry without an id has no exported object to point to, so only its chunk is left out
        // and the next output follows.
        if (geometry == 0) continue;
        if (!WriteChunkOpen(*this, node, "SKIN")) return false;
        WriteAffected(*this, geometry);
        if (VersionFour()) WriteFloatValue("envelope_weight", skin.envelope());
        WriteIntValue("num_influences", static_cast<int>(influences.size()));
        *this << "\t\t";
        for (unsigned id : influences) *this << id << " ";
        *this << "\n";
        WriteIntValue("num_points", points.count());
        const int count = points.count(&status);
        if (Failed(status)) return false;
        WriteText("\tweights\n");
        for (int j = 0; j < count; ++j)
            if (!WriteSkinPoint(*this, skin, path, points, j, influences.size(), scratch)) return false;
        if (!WriteChunkClose(*this, node)) return false;
    }
    return true;
}

bool ChunkWriter::WriteJointCluster(const MObject& node) {
    return WriteClusterChunks(*this, node, {"JOINT_CLUSTER", JointClusterMatrixSource, false});
}

bool ChunkWriter::WriteCluster(const MObject& node) {
    return WriteClusterChunks(*this, node, {"CLUSTER", ClusterMatrixSource, true});
}

// Works in three phases: check the base, the targets and the option; save all weights; write each
// target and then restore. The checks come before WriteChunkOpen, so a skipped blend shape leaves
// no trace in the output.
bool ChunkWriter::WriteBlendShape(const MObject& node) {
    MStatus status;
    MFnBlendShapeDeformer blend(node, &status);
    if (Failed(status)) return false;
    MObjectArray bases;
    if (Failed(blend.getBaseObjects(bases))) return false;
    if (bases.length() == 0) {
        MGlobal::displayWarning(
            MString("[BIG ERROR] It appears i am unable to find a base object for your blend shape deformer: ") +
            blend.name() + "\n            - Are you using a deformer plugin that is not loaded?\n");
        return true;
    }
    const MObject base = bases[0];
    if (base.isNull() || !BlendTargetsReadable(blend, base)) return true;
    const bool* gate = BaseGate(base.apiType());
    if (gate && !*gate) return true;
    AddAnimatedCustomNode(node);
    if (!WriteChunkOpen(*this, node, "BLEND_SHAPE")) return false;
    const MFnDependencyNode baseFn(base, &status);
    if (Failed(status)) return false;
    WriteAffected(*this, IdOfName(baseFn.name()));
    if (VersionFour()) WriteFloatValue("envelope_weight", blend.envelope());
    const unsigned shapes = blend.numWeights(&status);
    if (Failed(status)) return false;
    WriteIntValue("num_shapes", static_cast<int>(shapes));
    // Writing a target without geometry changes the weights; the user's values go back after.
    MFloatArray saved(shapes);
    // All weights are saved before any is changed, because the loop below sets every weight for
    // one target without geometry.
    for (unsigned i = 0; i < shapes; ++i) {
        saved[i] = blend.weight(i, &status);
        if (Failed(status)) return false;
    }
    // Nothing in this loop returns early. A return here could leave the user's scene with a single
    // weight at 1, so a new failure has to be remembered and reported after the restore.
    for (unsigned i = 0; i < blend.numWeights(); ++i) {
        MObjectArray targets;
        blend.getTargets(base, static_cast<int>(i), targets);
        // The name used when no target object can be reached: shape 2 becomes "target2" with id 0.
        MString name = MString("target") + std::to_string(i).c_str();
        int id = 0;
        if (targets.length()) {
            MStatus attached;
            const MFnDagNode target(targets[0], &attached);
            MDagPath path;
            if (attached && target.getPath(path)) {
                name = path.partialPathName();
                id = path.length() ? IdOfNode(path.node()) : 0;
            }
        }
        *this << "\t" << name.asChar();
        // The weight comes from the saved copy, since the live one may already have been
        // overwritten for an earlier target.
        if (VersionFour()) *this << " " << static_cast<unsigned>(id) << " " << (i < saved.length() ? saved[i] : 0.0f);
        *this << "\n\t";
        // Points come from the target object itself if there is one. Otherwise the base is read
        // after being deformed into the target: for shape 1 of 3 the weights become 0, 1, 0, so
        // the base shows that shape alone.
        MObject geometry = base;
        if (targets.length()) {
            geometry = targets[0];
        } else {
            for (unsigned j = 0; j < blend.numWeights(); ++j) blend.setWeight(j, j == i ? 1.0f : 0.0f);
        }
        if (geometry.apiType() == MFn::kNurbsSurface) {
            WriteNurbsPoints(geometry);
        } else {
            WritePoints(geometry);
        }
    }
    // Every weight goes back, even past one that cannot be set; the first failure is shown.
    MStatus restored;
    for (unsigned i = 0; i < saved.length(); ++i) {
        const MStatus one = blend.setWeight(i, saved[i]);
        if (restored && !one) restored = one;
    }
    if (Failed(restored)) return false;
    return WriteChunkClose(*this, node);
}

bool ChunkWriter::WriteWireDeformer(const MObject& node) {
    if (!WriteChunkOpen(*this, node, "WIRE_DEFORMER")) return false;
    MStatus status;
    const MFnWireDeformer wire(node, &status);
    if (Failed(status)) return false;
    MObjectArray geometries;
    if (Failed(wire.getAffectedGeometry(geometries))) return false;
    MIntArray affected;
    // Ids of 0 are dropped, so the list can be shorter than the host's or empty; the line is
    // written even then.
    for (unsigned i = 0; i < geometries.length(); ++i)
        if (const int id = IdOfNode(geometries[i])) affected.append(id);
    WriteIntArrayValue("affected", affected);
    WriteEnvelopePlug(*this, node);
    WriteFloatValue("crossing_effect", static_cast<float>(wire.crossingEffect(&status)));
    if (Failed(status)) return false;
    WriteFloatValue("local_intensity", static_cast<float>(wire.localIntensity(&status)));
    if (Failed(status)) return false;
    WriteFloatValue("rotation", static_cast<float>(wire.rotation(&status)));
    if (Failed(status)) return false;
    WriteIntValue("num_wires", static_cast<int>(wire.numWires(&status)));
    if (Failed(status)) return false;
    // Base wire ids by baseWire element; an element nothing feeds has none (-1 here).
    std::vector<int> baseWires;
    if (VersionFour()) {
        const MPlug elements = wire.findPlug("baseWire");
        for (unsigned k = 0; k < elements.numElements(); ++k) {
            MPlugArray sources;
            elements.elementByLogicalIndex(k).connectedTo(sources, true, false);
            // -1 and 0 mean different things: -1 asks for the fallback below, while 0 is a
            // connected node without an id and is written as it is.
            baseWires.push_back(sources.length() ? IdOfNode(sources[0].node()) : -1);
        }
    }
    for (unsigned w = 0; w < wire.numWires(); ++w) {
        WriteIndent();
        WriteText("\t");
        const MObject curve = wire.wire(w, &status);
        const float scale = static_cast<float>(wire.wireScale(w));
        const float dropoff = static_cast<float>(wire.wireDropOffDistance(w));
        const unsigned id = static_cast<unsigned>(IdOfNode(curve));
        // With baseWires holding 7 and -1 and wire ids 12 and 13, the first line starts with 7 12
        // and the second with 13 13. The older layout starts with the wire id alone.
        if (VersionFour()) {
            // Without a base wire the wire is its own base, as the reader takes it in older files.
            const int baseId = w < baseWires.size() && baseWires[w] >= 0 ? baseWires[w] : static_cast<int>(id);
            *this << baseId << " " << id << " " << dropoff << " " << scale << "\n";
            if (Failed(status)) return false;
        } else {
            *this << id << " " << dropoff << " " << scale;
            if (Failed(status)) return false;
            *this << "\n";
        }
    }
    return WriteChunkClose(*this, node);
}

bool ChunkWriter::WriteWrapDeformer(const MObject& node) {
    if (!WriteChunkOpen(*this, node, "WRAP_DEFORMER")) return false;
    MStatus status;
    const MFnDependencyNode wrap(node, &status);
    if (Failed(status)) return false;
    const MPlug geometryMatrix = wrap.findPlug("gm", &status);
    if (Failed(status)) return false;
    const MPlug driverPoints = wrap.findPlug("driverPoints", &status);
    if (Failed(status)) return false;
    // The plug itself is not used: the call only makes a node without this attribute fail before
    // the values are written.
    wrap.findPlug("basePoints", &status);
    if (Failed(status)) return false;
    // Nothing on "gm": the chunk is still written, with id 0 as its geometry.
    int affected = 0;
    const MObject geometry = FirstConnected(geometryMatrix, &status);
    if (Failed(status)) return false;
    if (!geometry.isNull()) {
        const MFnDependencyNode geometryFn(geometry, &status);
        if (Failed(status)) return false;
        affected = IdOfName(geometryFn.name());
    }
    // Stays "none" when nothing drives the wrap, and the lookup at the end then runs on that name.
    MString driver = "none";
    if (driverPoints.numElements() > 0) {
        // Physical index 0 is the first element that exists, whatever its logical index; if only
        // element 3 is in use, this reads it. Further drivers are not written.
        const MPlug first = driverPoints.elementByPhysicalIndex(0, &status);
        if (Failed(status)) return false;
        const MObject driverNode = FirstConnected(first, &status);
        if (Failed(status)) return false;
        if (!driverNode.isNull()) {
            const MFnDependencyNode driverFn(driverNode, &status);
            if (Failed(status)) return false;
            driver = driverFn.name();
        }
    }
    WriteAffected(*this, affected);
    WriteEnvelopePlug(*this, node);
    // Attributes are addressed by short names, which belong to the node type: "it" is
    // influence_type here but ignore_transform on a jiggle node, and "md" differs between wrap and
    // sculpt.
    WritePlugFloat("dropoff", node, "dr", 1.0f);
    WritePlugFloat("smoothness", node, "smt", 1.0f);
    WritePlugFloat("weight_threshold", node, "wt", 1.0f);
    WritePlugFloat("max_distance", node, "md", 1.0f);
    WritePlugInt("influence_type", node, "it");
    WritePlugFloat("nurbs_samples", node, "ns", 1.0f);
    WriteIntValue("driver_geometry", IdOfName(driver));
    return WriteChunkClose(*this, node);
}

bool ChunkWriter::WriteSculptDeformer(const MObject& node) {
    if (!WriteChunkOpen(*this, node, "SCULPT_DEFORMER")) return false;
    const MFnDependencyNode sculpt(node);
    // The sculpt object and the start object: ids of what their plugs connect to, or 0.
    int objects[2] = {0, 0};
    const char* objectPlugs[2] = {"sculptObjectGeometry", "startPosition"};
    for (int k = 0; k < 2; ++k) {
        MStatus status;
        const MPlug plug = sculpt.findPlug(objectPlugs[k], &status);
        if (Failed(status)) return false;
        const MObject connected = FirstConnected(plug, &status);
        if (Failed(status)) return false;
        if (!connected.isNull()) {
            const MFnDagNode object(connected, &status);
            if (Failed(status)) return false;
            objects[k] = IdOfName(object.name());
        }
    }
    // Nothing on "outputGeometry": the chunk is still written, with id 0 as its geometry.
    MObject geometry;
    if (!FirstDeformedShape(node, geometry)) return false;
    // A null shape is accepted here, where the jiggle writer treats it as an error.
    const int affected = geometry.isNull() ? 0 : IdOfNode(geometry);
    WriteAffected(*this, affected);
    WriteEnvelopePlug(*this, node);
    WritePlugInt("mode", node, "mo");
    WritePlugInt("inside_mode", node, "im");
    WritePlugFloat("maximum_displacement", node, "md", 1.0f);
    WritePlugInt("dropoff_type", node, "dt");
    WritePlugFloat("dropoff_distance", node, "dd", 1.0f);
    WritePlugFloat3("start_position", node, "sp");
    WriteIntValue("sculpt_object", objects[0]);
    WriteIntValue("start_object", objects[1]);
    return WriteChunkClose(*this, node);
}

bool ChunkWriter::WriteJiggleDeformer(const MObject& node) {
    MObject geometry;
    // The shape is found before the chunk is opened, so an error here leaves no half-written
    // chunk.
    if (!FirstDeformedShape(node, geometry)) return false;
    if (geometry.isNull()) return NoDeformedGeometry(node);
    if (!WriteChunkOpen(*this, node, "JIGGLE_DEFORMER")) return false;
    WriteAffected(*this, IdOfNode(geometry));
    WriteEnvelopePlug(*this, node);
    WritePlugInt("enable", node, "ebl");
    WritePlugInt("ignore_transform", node, "it");
    static const struct {
        const char *key, *attribute;
    } kFloats[] = {{"force_along_normal", "fan"}, {"force_on_tangent", "fot"}, {"motion_multiplier", "mm"},
                   {"stiffness", "sf"},           {"damping", "dp"},           {"jiggle_weight", "jw"},
                   {"direction_bias", "bias"}};
    for (const auto& f : kFloats) WritePlugFloat(f.key, node, f.attribute, 1.0f);
    WriteIntValue("point_indices", 0);
    return WriteChunkClose(*this, node);
}

// `node` is the handle shape rather than the deformer. The path goes from the handle through
// "deformerData" to the deformer and on to the deformed shape, while the parameters are read from
// the handle. Each link is checked before the chunk is opened.
bool ChunkWriter::WriteNonLinearDeformer(const MObject& node) {
    MStatus status;
    const MFnDagNode handle(node, &status);
    if (Failed(status)) return false;
    MDagPath path;
    if (Failed(handle.getPath(path))) return false;
    const MFloatVector scale = WorldScale(path);
    const MPlug deformerData = handle.findPlug("deformerData", &status);
    if (Failed(status)) return false;
    const MObject deformer = FirstConnected(deformerData, &status);
    if (Failed(status)) return false;
    if (deformer.isNull()) return NoDeformedGeometry(node);
    MObject geometry;
    if (!FirstDeformedShape(deformer, geometry)) return false;
    if (geometry.isNull()) return NoDeformedGeometry(node);
    const MFnDependencyNode geometryFn(geometry, &status);
    if (Failed(status)) return false;
    const NonLinearKind* kind = nullptr;
    for (const NonLinearKind& k : NonLinearKinds())
        if (k.handle == node.apiType()) kind = &k;
    // A handle type that is not in the table counts as success with nothing written.
    if (!kind) return true;
    if (!WriteChunkOpen(*this, node, kind->keyword)) return false;
    WriteAffected(*this, IdOfName(geometryFn.name()));
    if (VersionFour()) {
        if (handle.hasAttribute("envelope")) {
            WritePlugFloat("envelope_weight", node, "envelope", 1.0f);
        } else {
            // A handle without the attribute still gets the line, so the version 4 deformer part
            // stays complete.
            WriteText("\tenvelope_weight 1.0\n");
        }
    }
    // The id is that of the transform above the handle shape; for an instanced shape, parent(0) is
    // the first of its parents.
    WriteIntValue("handle", IdOfNode(handle.parent(0)));
    // Key and factor come from the same table entry: a squash handle's "maxExpandPos" is written
    // as "max_expand_pos" with factor 1, and its "lowBound" as "low_bound" with the y scale.
    for (const NonLinearParameter& p : kind->parameters)
        WritePlugFloat(CamelToSnake(p.attribute).asChar(), node, p.attribute, AxisFactor(scale, p.factor));
    return WriteChunkClose(*this, node);
}

} // namespace VRQ
