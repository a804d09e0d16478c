// MESH, the older mesh form: a normal table, texture coordinates per UV set and one
// FACE record per polygon; the textures of each UV set in its extra attributes, and the
// colour sets in a MESH_VTX_COLOURS chunk of their own.
#include <cmath>
#include <vector>

#include <MColorArray.h>
#include <MFloatArray.h>
#include <MFloatVectorArray.h>
#include <MFnMesh.h>
#include <MItMeshPolygon.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "HostStatus.h"
#include "NodeRegistry.h"
#include "Text.h"

namespace VRQ {

namespace {

// Gives 0 when there is no registry, so callers can write the result without a test of their own.
int IdOf(const MObject& node) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    return registry ? registry->IdOfNode(node) : 0;
}

// One array attribute of the EXTRA_ATTRIBUTES block: header, braces, a value per line.
template <typename T, typename Write>
void WriteArrayAttribute(ChunkWriter& w, const char* header, const std::vector<T>& values, Write write) {
    // The count follows the header directly, so the header has to end in its own space:
    // \"uv_set_ids vector<int> \" with three values prints \"uv_set_ids vector<int> 3\".
    w.WriteIndent();
    w << header << values.size() << '\n';
    w.WriteIndent();
    w << "{\n";
    w.PushIndent();
    for (const T& v : values) {
        w.WriteIndent();
        // The caller's function prints the value, which lets strings be quoted and integers go out
        // bare from the same loop.
        write(v);
        w << '\n';
    }
    w.PopIndent();
    w.WriteIndent();
    w << "}\n";
}

// Writes the colour sets as a separate chunk named after the mesh, so pCube gives pCubeColours.
// The chunk has no host node of its own, so its id is assigned under that name, and mesh_id ties
// it back to the mesh.
bool WriteMeshColours(ChunkWriter& w, const MObject& node, const MFnMesh& mesh) {
    const std::string name = std::string(MFnDependencyNode(node).name().asChar()) + "Colours";
    NodeRegistry* registry = NodeRegistry::Instance();
    const unsigned id = registry ? registry->AssignId(name.c_str()) : 0;
    w.WriteIndent();
    w << "MESH_VTX_COLOURS " << name << '\n';
    w.WriteIndent();
    w << "{\n";
    w.PushIndent();
    w.WriteIntValue("id", static_cast<int>(id));
    w.WriteIntValue("mesh_id", IdOf(node));
    const int sets = mesh.numColorSets();
    w.WriteIntValue("num_colour_sets", sets);
    MStringArray names;
    mesh.getColorSetNames(names);
    for (int l = 0; l < sets; ++l) {
        const MString setName = names[static_cast<unsigned>(l)];
        MColorArray colours;
        // The set name is passed by pointer; without it the host would return the colours of the
        // current set on every pass.
        mesh.getColors(colours, &setName);
        w.WriteIndent();
        w << "colour_set \"" << QuotableText(setName.asChar()) << "\" " << colours.length() << '\n';
        w.PushIndent();
        for (const MColor& c : colours.items()) {
            w.WriteIndent();
            w << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a << '\n';
        }
        w.PopIndent();
        w.WriteIntValue("faces", mesh.numPolygons());
        w.PushIndent();
        // A new iterator is made for each set so that every set starts again at the first polygon.
        // Each row holds the number of indices and then the indices into the colour list just
        // written, as in \"4   0 1 2 3\".
        for (MItMeshPolygon polygons(node); !polygons.isDone(); polygons.next()) {
            MIntArray indices;
            polygons.getColorIndices(indices, &setName);
            w.WriteIndent();
            w << indices.length() << "  ";
            for (int index : indices.items()) w << ' ' << index;
            w << '\n';
        }
        w.PopIndent();
    }
    w.PopIndent();
    w.WriteIndent();
    w << "}\n";
    return true;
}

} // namespace

// Run by WriteMesh through WriteChunkCloseWithBody, for meshes with UVs. It fills three parallel
// arrays, where entry n of each describes the same pairing of UV set and texture; a set used by
// two textures therefore appears twice.
void WriteMeshUvSetAttributes(ChunkWriter& w, const MObject& node) {
    MFnMesh mesh(node);
    MStringArray names;
    if (Failed(mesh.getUVSetNames(names))) return;
    // With a single UV set there is no choice of set to record, so nothing is written.
    if (names.length() < 2) return;
    std::vector<int> setIds, textureIds;
    std::vector<std::string> textureNames;
    for (unsigned i = 0; i < names.length(); ++i) {
        MObjectArray textures;
        mesh.getAssociatedUVSetTextures(names[i], textures);
        for (const MObject& texture : textures.items()) {
            setIds.push_back(static_cast<int>(i));
            textureNames.push_back(MFnDependencyNode(texture).name().asChar());
            textureIds.push_back(IdOf(texture));
        }
    }
    // Without any texture tied to a set, the three blocks are left out entirely and not written
    // with a count of 0.
    if (setIds.empty()) return;
    WriteArrayAttribute(w, "uv_set_ids vector<int> ", setIds, [&w](int v) { w << v; });
    WriteArrayAttribute(w, "uv_set_textures vector<string>  ", textureNames,
                        [&w](const std::string& v) { w << '"' << QuotableText(v) << '"'; });
    WriteArrayAttribute(w, "texture_placement_nodes vector<int>  ", textureIds, [&w](int v) { w << v; });
}

bool ChunkWriter::WriteMesh(const MObject& node) {
    MStatus status;
    MFnMesh mesh(node, &status);
    // A shape that cannot be attached is reported and then skipped with true, so the rest of the
    // scene is still exported. Its name comes from MFnDependencyNode because the mesh function set
    // did not attach.
    if (!status) {
        MGlobal::displayError(MString("Failed to attach MFnMesh to mesh shape ") + MFnDependencyNode(node).name() +
                              ".\n     - Continuing export, but things may be very wrong with the exported file");
        return true;
    }
    MStringArray allSets;
    if (Failed(mesh.getUVSetNames(allSets))) return false;
    std::vector<MString> uvSets;
    for (const MString& name : allSets.items())
        if (mesh.numUVs(name) != 0) uvSets.push_back(name);
    // This one flag decides the num_uv_sets value, the tex_coords blocks, the UV columns of each
    // corner and the way the chunk is closed. All of them must use it, or the announced count
    // would not match the data that follows.
    const bool hasUvs = uvSets.size() > 1 || (uvSets.size() == 1 && mesh.numUVs() > 0);
    if (mesh.isIntermediateObject()) return true;

    if (!WriteChunkOpen(*this, node, "MESH")) return false;
    WritePoints(node);
    WriteDeformerQueue(node);
    if (CurrentOptions->vrq_version > 3) *this << "\tintermediate_object " << (mesh.isIntermediateObject() ? 1 : 0) << '\n';
    WriteIntValue("normal_count", mesh.numNormals());
    WriteIntValue("num_uv_sets", hasUvs ? static_cast<int>(uvSets.size()) : 0);
    WriteIntValue("face_count", mesh.numPolygons());

    // FACE rows refer to normals by their position in this table, so every normal needs its line,
    // in the host's order, even one without a usable direction.
    MFloatVectorArray normals;
    if (Failed(mesh.getNormals(normals, MSpace::kObject))) return false;
    WriteIndent();
    *this << "normals\n";
    PushIndent();
    for (const MFloatVector& n : normals.items()) {
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // Scales to unit length: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). A zero normal
        // divides 0 by 0 and gives NaN, which the test below replaces with (0, 1, 0) without
        // losing the slot.
        float unit[3] = {n.x / length, n.y / length, n.z / length};
        if (!std::isfinite(unit[0]) || !std::isfinite(unit[1]) || !std::isfinite(unit[2])) {
            unit[0] = unit[2] = 0.0f;
            unit[1] = 1.0f;
        }
        WriteIndent();
        *this << unit[0] << ' ' << unit[1] << ' ' << unit[2] << '\n';
    }
    PopIndent();

    if (hasUvs) {
        // The blocks follow the order of uvSets, and the corner rows loop over the same vector, so
        // the first UV column belongs to the first block and so on.
        for (const MString& name : uvSets) {
            MFloatArray u, v;
            if (Failed(mesh.getUVs(u, v, &name))) return false;
            WriteIndent();
            *this << "tex_coords \"" << QuotableText(UnderscoreName(name.asChar())) << "\" " << u.length() << '\n';
            PushIndent();
            for (unsigned i = 0; i < u.length(); ++i) {
                WriteIndent();
                *this << u[i] << ' ' << v[i] << '\n';
            }
            PopIndent();
        }
    }

    MItMeshPolygon polygons(node, &status);
    if (Failed(status)) return false;
    // The status of next() is tested at the top of the following round. The test after the loop is
    // needed for a step that fails and ends the iteration at the same time.
    for (; !polygons.isDone(); status = polygons.next()) {
        if (Failed(status)) return false;
        const unsigned corners = polygons.polygonVertexCount(&status);
        if (Failed(status)) return false;
        WriteIndent();
        *this << "FACE " << corners << '\n';
        PushIndent();
        for (int k = 0; k < static_cast<int>(corners); ++k) {
            WriteIndent();
            const int vertex = polygons.vertexIndex(k, &status);
            if (Failed(status)) return false;
            int normal = 0;
            polygons.normalIndex(k, normal);
            *this << static_cast<unsigned>(vertex) << ' ' << static_cast<unsigned>(normal);
            if (hasUvs) {
                // Each corner gets one column per UV set, with -1 where the corner is unmapped, so
                // the columns stay aligned. With two sets, \"7 12 3 -1\" means vertex 7, normal
                // 12, UV 3 in the first set and none in the second.
                for (const MString& name : uvSets) {
                    int uv = 0;
                    if (polygons.getUVIndex(k, uv, &name))
                        *this << ' ' << uv;
                    else
                        *this << " -1";
                }
            }
            *this << '\n';
        }
        PopIndent();
    }
    if (Failed(status)) return false;

    // The UV set attributes have to go inside the MESH chunk, so they are handed over as a
    // function to be run as part of the close.
    const bool closed = hasUvs ? WriteChunkCloseWithBody(*this, node, WriteMeshUvSetAttributes)
                               : WriteChunkClose(*this, node);
    if (!closed) return false;
    // Comes after the close because the colours form a chunk of their own and must not be nested
    // in MESH. It needs both the vtxcolours option and at least one colour set.
    if (CurrentOptions->vtxcolours && mesh.numColorSets() > 0) WriteMeshColours(*this, node, mesh);
    return true;
}

} // namespace VRQ
