// The INSTANCE_LIST entries of meshes and NURBS surfaces: the shape's id, for meshes the
// texture-to-UV-set bindings and the materials of this instance's shading groups, by
// face where there are several.
#include "ShapeInstances.h"

#include <string>
#include <utility>
#include <vector>

#include <MFnMesh.h>
#include <MFnTransform.h>
#include <MPlugArray.h>

#include "ChunkWriter.h"
#include "DefaultMaterial.h"
#include "ExportOptions.h"
#include "HostStatus.h"
#include "NodeRegistry.h"
#include "Text.h"

namespace VRQ {

namespace {

int IdOfName(const std::string& name) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    return registry ? registry->IdOfName(name.c_str()) : 0;
}

int IdOfNode(const MObject& node) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    return registry ? registry->IdOfNode(node) : 0;
}

// The registered transform of that full path and its child whose own first path has the
// partial name; false, with nothing written, when either is missing.
bool FindInstance(const std::string& transformPath, const std::string& shapeName, MObject& transform, MObject& shape) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    if (!registry) return false;
    transform = registry->FindTransform(transformPath);
    if (transform.isNull()) return false;
    MStatus status;
    MFnTransform fn(transform, &status);
    if (Failed(status)) return false;
    for (unsigned i = 0; i < fn.childCount(); ++i) {
        const MObject child = fn.child(i);
        MFnDagNode dag(child, &status);
        if (Failed(status)) return false;
        MDagPath path;
        dag.getPath(path);
        if (path.partialPathName().str() == shapeName) {
            shape = child;
            return true;
        }
    }
    return false;
}

// The data id of the name of the node feeding that plug first, or 0.
int IdOfFirstSource(const MPlug& plug) {
    MStatus status;
    MPlugArray sources;
    plug.connectedTo(sources, true, false, &status);
    if (Failed(status) || sources.length() == 0) return 0;
    MFnDependencyNode fn(sources[0].node(), &status);
    if (Failed(status)) return 0;
    return IdOfName(fn.name().str());
}

int SurfaceShaderId(const MObject& shadingGroup) {
    MStatus status;
    MFnDependencyNode fn(shadingGroup, &status);
    if (Failed(status)) return 0;
    const MPlug plug = fn.findPlug("surfaceShader", &status);
    if (Failed(status)) return 0;
    return IdOfFirstSource(plug);
}

// "num_uv_sets" and one line per (exported texture, UV set) pair, in the host's order.
void WriteUvSetBindings(ChunkWriter& writer, const MFnMesh& mesh) {
    std::vector<std::pair<int, std::string>> bindings;
    MStringArray sets;
    mesh.getUVSetNames(sets);
    for (const MString& set : sets.items()) {
        MObjectArray textures;
        mesh.getAssociatedUVSetTextures(set, textures);
        for (const MObject& texture : textures.items())
            if (const int id = IdOfNode(texture)) bindings.emplace_back(id, set.str());
    }
    writer.WriteIntValue("num_uv_sets", static_cast<int>(bindings.size()));
    // The name is one token in the bone reader, as in MESH's tex_coords.
    for (const auto& binding : bindings) {
        writer.WriteIndent();
        writer << '\t' << binding.first << ' ' << UnderscoreName(binding.second) << '\n';
    }
}

void WriteMaterialGroup(ChunkWriter& writer, int materialId, const std::vector<int>& faces) {
    writer.WriteIndent();
    writer << "MATERIAL_GROUP {\n";
    writer.PushIndent();
    writer.WriteIntValue("material_id", materialId);
    writer.WriteIntValue("num_face_indices", static_cast<int>(faces.size()));
    writer.PushIndent();
    writer.WriteIndent();
    for (int face : faces) writer << face << ' ';
    writer << '\n';
    writer.PopIndent();
    writer.PopIndent();
    writer.WriteIndent();
    writer << "}\n";
}

// One "material" line for a single group; for several, one group per shading group
// (empty ones too) and a last group with id 0 for the faces in none.
void WriteMaterialLines(ChunkWriter& writer, const MObjectArray& groups, const MIntArray& faceGroups) {
    const unsigned count = groups.length();
    if (count == 0) return;
    if (count == 1) {
        writer.WriteIntValue("material", MaterialIdOfShadingGroup(groups[0]));
        return;
    }
    std::vector<std::vector<int>> faces(count);
    std::vector<int> ungrouped;
    for (unsigned face = 0; face < faceGroups.length(); ++face) {
        const int group = faceGroups[face];
        if (group >= 0 && static_cast<unsigned>(group) < count)
            faces[static_cast<unsigned>(group)].push_back(static_cast<int>(face));
        else
            ungrouped.push_back(static_cast<int>(face));
    }
    for (unsigned g = 0; g < count; ++g) {
        int id = MaterialIdOfShadingGroup(groups[g]);
        if (id == 0) id = IdOfName(DefaultMaterialName());
        WriteMaterialGroup(writer, id, faces[g]);
    }
    if (!ungrouped.empty()) WriteMaterialGroup(writer, 0, ungrouped);
}

} // namespace

int MaterialIdOfShadingGroup(const MObject& shadingGroup) {
    return SurfaceShaderId(shadingGroup);
}

int MaterialIdOfShape(const MObject& shape) {
    MStatus status;
    MFnDependencyNode fn(shape, &status);
    if (Failed(status)) return 0;
    MPlugArray plugs;
    // A shape without any connection has no shading group: no message for that.
    if (!fn.getConnections(plugs)) return 0;
    for (const MPlug& plug : plugs.items()) {
        MPlugArray targets;
        plug.connectedTo(targets, false, true, &status);
        if (Failed(status)) return 0;
        for (const MPlug& target : targets.items()) {
            const MObject group = target.node();
            if (!group.hasFn(MFn::kShadingGroup)) continue;
            MFnDependencyNode groupFn(group, &status);
            if (Failed(status)) return 0;
            const MPlug surface = groupFn.findPlug("surfaceShader", &status);
            if (Failed(status)) return 0;
            if (const int id = IdOfFirstSource(surface)) return id;
        }
    }
    return 0;
}

bool ChunkWriter::WriteMeshInstance(const std::string& transformPath, const std::string& shapeName) {
    MObject transform, shape;
    if (!FindInstance(transformPath, shapeName, transform, shape)) return false;
    MStatus status;
    MFnTransform transformFn(transform, &status);
    if (Failed(status)) return false;
    MFnMesh mesh(shape, &status);
    if (!status) {
        MGlobal::displayError(MString("Failed to attach function set to child of ") + transformPath.c_str());
        return true;
    }
    const unsigned parents = mesh.parentCount();
    unsigned instance = 0;
    while (instance < parents && mesh.parent(instance) != transform) ++instance;
    MObjectArray groups;
    MIntArray faceGroups;
    if (Failed(mesh.getConnectedShaders(instance, groups, faceGroups))) return false;

    WriteIndent();
    *this << "INSTANCE " << shapeName << " {\n";
    PushIndent();
    WriteIntValue("object_id", IdOfName(shapeName));
    if (CurrentOptions->vrq_version >= 4) WriteUvSetBindings(*this, mesh);
    WriteMaterialLines(*this, groups, faceGroups);
    PopIndent();
    WriteIndent();
    *this << "}\n";
    return true;
}

bool ChunkWriter::WriteNurbsInstance(const std::string& transformPath, const std::string& shapeName) {
    MObject transform, shape;
    if (!FindInstance(transformPath, shapeName, transform, shape)) return false;
    *this << "\t\tINSTANCE " << shapeName << " {\n\t\t\tobject_id " << IdOfName(shapeName) << '\n';
    // No line end before "material": the reader takes the entry token by token.
    if (CurrentOptions->vrq_version >= 4) *this << "\t\t\tnum_uv_sets " << 0;
    *this << "\t\t\tmaterial " << MaterialIdOfShape(shape) << "\n\t\t}\n";
    return true;
}

} // namespace VRQ
