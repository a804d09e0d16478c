// The passes of an export that belong to the core: textures, shapes, deformers and
// the script-declared nodes of no category.
#include <MFnDependencyNode.h>
#include <MGlobal.h>
#include <MItDependencyNodes.h>
#include <MItGeometry.h>
#include <MObjectArray.h>
#include <MPlugArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "ExporterCore.h"
#include "converters/CustomNodeTypes.h"
#include "converters/NodeHandlers.h"
#include "converters/TextureFile.h"

namespace VRQ {

namespace {

// Null covers two cases, a node whose type no script declared and one declared with another base
// kind, so callers need a single test before using the description.
const NewNodeDesc* DeclaredOfKind(const MObject& node, int kind) {
    const NewNodeDesc* desc = FindNewNode(node);
    return desc && desc->GetBaseKind() == kind ? desc : nullptr;
}

// When the opening fails, the && stops there: no closing is attempted and the result is false.
bool WriteEmptyChunk(ChunkWriter& writer, const MObject& node, const char* keyword) {
    return WriteChunkOpen(writer, node, keyword) && WriteChunkClose(writer, node);
}

// A script-declared shape: its points in object space, unscaled.
bool WriteObjectChunk(ChunkWriter& writer, const MObject& node, const NewNodeDesc& desc) {
    if (!WriteChunkOpen(writer, node, desc.GetHeader().c_str())) return false;
    MStatus status;
    MItGeometry points(node, &status);
    if (!status) {
        // A node the geometry iterator cannot open is no error: the chunk states zero points and
        // is still completed and closed.
        writer.WriteIntValue("points", 0);
    } else {
        writer.WriteIntValue("points", points.count());
        for (; !points.isDone(); points.next()) writer.WritePointLine(points.position(MSpace::kObject));
    }
    // For a declared shape both values are fixed at 0 and appear from version 4 on; in version 3
    // the closing follows the points directly.
    if (CurrentOptions->vrq_version > 3) {
        writer.WriteIntValue("deformer_queue", 0);
        writer.WriteIntValue("intermediate_object", 0);
    }
    return WriteChunkClose(writer, node);
}

// Compares the exact type from apiType, so other nodes that a deformer's plugs reach, such as sets
// or transforms, stay out of the id list.
bool IsAffectedGeometry(const MObject& node) {
    switch (node.apiType()) {
        case MFn::kNurbsCurve:
        case MFn::kLattice:
        case MFn::kNurbsSurface:
        case MFn::kMesh:
        case MFn::kParticle: return true;
        default: return false;
    }
}

// A script-declared deformer: the ids of the geometry it feeds, then its data function.
bool WriteDeformerChunk(ChunkWriter& writer, const MObject& node, const NewNodeDesc& desc) {
    if (!WriteChunkOpen(writer, node, desc.GetHeader().c_str())) return false;
    const NodeRegistry* registry = NodeRegistry::Instance();
    std::vector<unsigned> affected;
    MPlugArray connected;
    MFnDependencyNode(node).getConnections(connected);
    for (const MPlug& plug : connected.items()) {
        MPlugArray targets;
        // With false and true the call asks for the plugs this one feeds, not for the one feeding
        // it, so geometry that is only an input of the deformer is not listed.
        plug.connectedTo(targets, false, true);
        for (const MPlug& target : targets.items()) {
            const MObject other = target.node();
            if (!IsAffectedGeometry(other) || !registry) continue;
            // Id 0 means the registry does not know the geometry, and such a node is dropped
            // rather than written as 0. Repeats are kept: a mesh reached through two plugs has its
            // id in the list twice.
            if (const int id = registry->IdOfNode(other)) affected.push_back(static_cast<unsigned>(id));
        }
    }
    // One pair after all plugs, holding every id found.
    writer.WriteIntValue("affects", static_cast<int>(affected.size()));
    // For ids 7 and 12 the pair above holds 2, and the loop writes 7 and 12, each followed by a
    // space. With no ids the count is 0 and just the line end follows.
    for (unsigned id : affected) writer << id << ' ';
    writer << '\n';
    const bool data = writer.RunDataFunc(node);
    // WriteChunkClose stands first in the && so that the chunk is closed even after the data
    // function failed; that failure still reaches the caller through data.
    return WriteChunkClose(writer, node) && data;
}

} // namespace

// The steps run in a fixed order: side file, 2D texture chunks, then the registry's texture nodes.
// The first failure ends the pass, and a null sideFile skips the first step.
bool ExporterCore::WriteTexturePlacements(ChunkWriter& writer, const std::string& textureFile,
                                          XReplacingFile* sideFile) {
    // The side file says what failed, and why.
    if (sideFile && !WriteTextureFile(*sideFile, textureFile)) return false;
    if (!writer.WriteTexture2DChunks()) {
        MGlobal::displayError("Unable to write texture placements");
        return false;
    }
    MObjectArray nodes;
    // False means the registry holds no texture nodes, which leaves nothing more to write and
    // counts as success.
    if (!registry->GetTextureNodes(nodes)) return true;
    for (const MObject& node : nodes.items()) {
        bool ok = true;
        switch (node.apiType()) {
            case MFn::kBump: ok = writer.WriteBumpMap(node); break;
            case MFn::kEnvironmentCube: ok = writer.WriteCubeMap(node); break;
            case MFn::kEnvironmentSphere: ok = writer.WriteSphereMap(node); break;
            default:
                // A declared node counts here when its base kind is kShape. A node that matches
                // nothing leaves ok true and is passed over.
                if (const NewNodeDesc* desc = DeclaredOfKind(node, NewNodeDesc::kShape))
                    ok = WriteEmptyChunk(writer, node, desc->GetHeader().c_str());
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool ExporterCore::WriteShapes(ChunkWriter& writer) {
    // The pass needs CurrentOptions to be set, since the reference is bound here and read for the
    // shapes that follow.
    const ExportOptions& o = *CurrentOptions;
    MObjectArray nodes;
    registry->GetShapes(nodes);
    for (const MObject& node : nodes.items()) {
        bool ok = true;
        switch (node.apiType()) {
            // A category that is switched off makes the left side of || true, so the writer is not
            // called and the shape counts as done. With it on, the writer's own result decides.
            case MFn::kConeVolume:
            case MFn::kVolumeCone: ok = !o.volumes || writer.WriteVolumeCone(node); break;
            case MFn::kBaseLattice: ok = !o.lattice || writer.WriteBaseLattice(node); break;
            case MFn::kCamera: ok = !o.camera || writer.WriteCamera(node); break;
            case MFn::kNurbsCurve: ok = !o.nurbscurve || writer.WriteNurbsCurve(node); break;
            case MFn::kLattice: ok = !o.lattice || writer.WriteLattice(node); break;
            case MFn::kLocator: ok = !o.locator || WriteEmptyChunk(writer, node, "LOCATOR"); break;
            case MFn::kNurbsSurface: ok = !o.nurbssurface || writer.WriteNurbsSurface(node); break;
            case MFn::kMesh:
                // Both conditions together choose the writer: version 4 with vrq_new_mesh on gives
                // WritePolygonMesh, while version 3, or version 4 with it off, gives WriteMesh.
                // With mesh off nothing is written and ok stays true.
                if (o.mesh) ok = o.vrq_version > 3 && o.vrq_new_mesh ? writer.WritePolygonMesh(node) : writer.WriteMesh(node);
                break;
            case MFn::kSphereVolume:
            case MFn::kVolumeSphere: ok = !o.volumes || writer.WriteVolumeSphere(node); break;
            case MFn::kLight:
            case MFn::kAmbientLight:
            case MFn::kAreaLight:
            case MFn::kDirectionalLight:
            case MFn::kPointLight:
            case MFn::kSpotLight:
            case MFn::kVolumeLight: ok = !o.light || writer.WriteLight(node); break;
            case MFn::kParticle: ok = !o.particles || writer.WriteParticles(node); break;
            case MFn::kBoxVolume:
            case MFn::kVolumeBox: ok = !o.volumes || writer.WriteVolumeBox(node); break;
            default:
                // Handlers are asked before script declarations, so a type that has both goes to
                // its handler. Neither path tests a category option here.
                if (IsHandlerKind(node, NodeHandler::kShape) || IsHandlerKind(node, NodeHandler::kShapeToo))
                    ok = ExportByHandler(writer, node);
                else if (const NewNodeDesc* desc = DeclaredOfKind(node, NewNodeDesc::kShape))
                    ok = WriteObjectChunk(writer, node, *desc);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// No category option is tested in this pass: each deformer the registry holds goes to the writer
// its type selects, and one that matches no case is skipped without failing.
bool ExporterCore::WriteDeformers(ChunkWriter& writer) {
    MObjectArray nodes;
    registry->GetDeformers(nodes);
    for (const MObject& node : nodes.items()) {
        bool ok = true;
        const MFn::Type type = node.apiType();
        switch (type) {
            case MFn::kBlendShape: ok = writer.WriteBlendShape(node); break;
            case MFn::kLatticeDeformer: ok = writer.WriteFfd(node); break;
            case MFn::kSculptDeformer: ok = writer.WriteSculptDeformer(node); break;
            case MFn::kCluster: ok = writer.WriteCluster(node); break;
            case MFn::kJointCluster: ok = writer.WriteJointCluster(node); break;
            case MFn::kWireDeformer: ok = writer.WriteWireDeformer(node); break;
            case MFn::kSkinCluster: ok = writer.WriteSkinCluster(node); break;
            case MFn::kWrapDeformer: ok = writer.WriteWrapDeformer(node); break;
            case MFn::kJiggleDeformer: ok = writer.WriteJiggleDeformer(node); break;
            default:
                // The non-linear handles, bend to wave, are numbered in one run.
                if (type >= MFn::kBendHandle && type <= MFn::kWaveHandle) {
                    ok = writer.WriteNonLinearDeformer(node);
                } else if (IsHandlerKind(node, NodeHandler::kDeformer)) {
                    ok = ExportByHandler(writer, node);
                } else if (const NewNodeDesc* desc = DeclaredOfKind(node, NewNodeDesc::kDeformer)) {
                    ok = WriteDeformerChunk(writer, node, *desc);
                }
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool ExporterCore::WriteCustomNodes(ChunkWriter& writer) {
    MStatus status;
    // The filter kInvalid lets the iterator visit nodes of every type. This pass walks the scene
    // and not the registry, so a node is considered whether or not it has an id.
    MItDependencyNodes it(MFn::kInvalid, &status);
    if (!status) {
        MGlobal::displayError("Could not iterate through scene\n");
        return false;
    }
    for (; !it.isDone(); it.next()) {
        const MObject node = it.item();
        bool ok = true;
        if (IsHandlerKind(node, NodeHandler::kDependencyNode))
            ok = ExportByHandler(writer, node);
        else if (const NewNodeDesc* desc = DeclaredOfKind(node, NewNodeDesc::kNone))
            ok = WriteEmptyChunk(writer, node, desc->GetHeader().c_str());
        // The first failed write ends the walk and leaves the later nodes unwritten; nodes claimed
        // by neither test above keep ok true.
        if (!ok) return false;
    }
    return true;
}

} // namespace VRQ
