// POLYGON_MESH: polygon sizes, one index set per kind of corner data, and the vertex sets
// the index sets address (normals with their tangent frames, UV sets, colour sets).
#include <cmath>
#include <cstring>
#include <unordered_map>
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
#include "IndexSet.h"

namespace VRQ {

namespace {

struct Float3 {
    float v[3];
};

// Frames are compared after this narrowing, so host vectors that differ only beyond float
// precision end up sharing one table entry.
Float3 ToFloat3(const MVector& d) {
    return {{static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)}};
}

// Guards what goes into the frame table: a NaN never equals itself, so a key holding one could
// never be found again.
bool Finite(const Float3& f) {
    return std::isfinite(f.v[0]) && std::isfinite(f.v[1]) && std::isfinite(f.v[2]);
}

// Unit length, or the kind's fallback when there is no direction to keep (a zero or
// non-finite vector would give NaN).
Float3 Normalised(const Float3& f, const Float3& fallback) {
    // A vector (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). For (0, 0, 0) the division gives
    // NaN in each component, which the finite test turns into the fallback.
    const float length = std::sqrt(f.v[0] * f.v[0] + f.v[1] * f.v[1] + f.v[2] * f.v[2]);
    const Float3 unit{{f.v[0] / length, f.v[1] / length, f.v[2] / length}};
    return Finite(unit) ? unit : fallback;
}

// The three fallbacks are different axes, so a corner that loses its whole frame still gets three
// perpendicular unit vectors.
const Float3 kNormalFallback{{0, 1, 0}}, kTangentFallback{{1, 0, 0}}, kBitangentFallback{{0, 0, 1}};

// One entry of the normal table in tangent mode: a corner's point with its frame.
struct FrameKey {
    // The point is part of the key, so two points with identical frames still get separate
    // entries.
    int vertex;
    Float3 n, t, b;
    bool operator==(const FrameKey& o) const {
        if (vertex != o.vertex) return false;
        for (int i = 0; i < 3; ++i)
            if (n.v[i] != o.n.v[i] || t.v[i] != o.t.v[i] || b.v[i] != o.b.v[i]) return false;
        return true;
    }
};

// Hashes as == compares: -0 and 0 alike. Keys never hold a NaN.
struct FrameHash {
    static size_t Bits(float f) {
        // Zero and minus zero compare equal but differ in their sign bit. Without this line equal
        // keys could hash differently, and the lookup would miss an existing entry.
        if (f == 0.0f) return 0;
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        return bits;
    }
    size_t operator()(const FrameKey& k) const {
        size_t h = static_cast<size_t>(k.vertex);
        for (const Float3* f : {&k.n, &k.t, &k.b})
            for (float c : f->v) h = h * 1000003u ^ Bits(c);
        return h;
    }
};

// What the gathering finds before anything is written.
struct MeshGathering {
    // The order is fixed: points, normals if wanted, UV sets, colour sets. FillIndexSets computes
    // positions from it, so the gathering functions must run in that order.
    std::vector<IndexSet> sets;
    // Stays -1 when normals are not exported and is 1 otherwise, directly after the points.
    int normalsSet = -1;
    std::vector<MString> uvSets, colourSets;
    // In tangent mode the three tables grow together, and entry i of each belongs to the same
    // frame. With host normals only the first is filled.
    std::vector<Float3> n, t, b;
    // One entry per polygon corner, in the order the polygon iterator visits them; FillIndexSets
    // reads it back by a running corner number.
    std::vector<int> cornerNormals;
    bool tangentMode = false;
    // Has to equal the number of vertex set blocks written later, because it goes out ahead of
    // them. Normals, one UV set and two colour sets without tangents give 1 + 1 + 2 = 4.
    unsigned vertexSets = 0;
};

bool GatherUvSets(const MFnMesh& mesh, MeshGathering& g) {
    MStringArray names;
    if (Failed(mesh.getUVSetNames(names))) return false;
    if (!CurrentOptions->vtxuvs) return true;
    // A lone UV set is tested by fetching the default UVs, several sets by their counts. Either
    // way an empty set is dropped here and gets neither an index set nor a vertex set.
    if (names.length() == 1) {
        MFloatArray u, v;
        mesh.getUVs(u, v);
        if (u.length() == 0) return true;
        g.uvSets.push_back(names[0]);
    } else {
        for (const MString& name : names.items())
            if (mesh.numUVs(name) != 0) g.uvSets.push_back(name);
    }
    for (const MString& name : g.uvSets) g.sets.emplace_back(name);
    g.vertexSets += static_cast<unsigned>(g.uvSets.size());
    return true;
}

// Corner frames deduplicated by point and exact float vectors; the first entry that
// matches is the one a linear search of the table would find.
bool GatherTangentFrames(const MObject& node, const MFnMesh& mesh, MeshGathering& g) {
    MStatus status;
    MItMeshPolygon polygons(node, &status);
    if (Failed(status)) return false;
    std::unordered_map<FrameKey, int, FrameHash> known;
    for (; !polygons.isDone(); polygons.next()) {
        const int face = polygons.index();
        const int corners = static_cast<int>(polygons.polygonVertexCount(&status));
        if (Failed(status)) return false;
        for (int k = 0; k < corners; ++k) {
            const int vertex = polygons.vertexIndex(k, &status);
            if (Failed(status)) return false;
            MVector n, t, b;
            if (Failed(mesh.getFaceVertexNormal(face, vertex, n, MSpace::kObject)) ||
                Failed(mesh.getFaceVertexTangent(face, vertex, t, MSpace::kObject)) ||
                Failed(mesh.getFaceVertexBinormal(face, vertex, b, MSpace::kObject)))
                return false;
            const FrameKey fetched{vertex, ToFloat3(n), ToFloat3(t), ToFloat3(b)};
            // Only a fully finite frame is looked up. A corner with any vector replaced by its
            // fallback always takes a new entry.
            if (Finite(fetched.n) && Finite(fetched.t) && Finite(fetched.b)) {
                const auto found = known.find(fetched);
                if (found != known.end()) {
                    g.cornerNormals.push_back(found->second);
                    continue;
                }
            }
            const int entry = static_cast<int>(g.n.size());
            const FrameKey stored{vertex, Finite(fetched.n) ? fetched.n : kNormalFallback,
                                  Finite(fetched.t) ? fetched.t : kTangentFallback,
                                  Finite(fetched.b) ? fetched.b : kBitangentFallback};
            // emplace leaves an existing key alone. If a repaired frame equals one already stored,
            // later lookups keep finding the older entry, while this corner still uses the new
            // one.
            known.emplace(stored, entry);
            // The vectors are stored at their fetched length and normalised only when written, so
            // frames that differ just in length remain separate entries.
            g.n.push_back(stored.n);
            g.t.push_back(stored.t);
            g.b.push_back(stored.b);
            g.cornerNormals.push_back(entry);
        }
    }
    // Normals, tangents and bitangents are three vertex sets, though they share the one index set.
    g.vertexSets += 3;
    return true;
}

// Takes the host's own normal indices and its normal table in the same order, so no renumbering is
// needed. Any failure returns false before the chunk is opened.
bool GatherHostNormals(const MObject& node, const MFnMesh& mesh, MeshGathering& g) {
    MStatus status;
    MItMeshPolygon polygons(node, &status);
    if (Failed(status)) return false;
    for (; !polygons.isDone(); polygons.next()) {
        const int corners = static_cast<int>(polygons.polygonVertexCount(&status));
        if (Failed(status)) return false;
        for (int k = 0; k < corners; ++k) {
            int index = 0;
            if (Failed(polygons.normalIndex(k, index))) return false;
            g.cornerNormals.push_back(index);
        }
    }
    MFloatVectorArray normals;
    if (Failed(mesh.getNormals(normals, MSpace::kObject))) return false;
    g.n.reserve(normals.length());
    for (const MFloatVector& v : normals.items()) g.n.push_back({{v.x, v.y, v.z}});
    g.vertexSets += 1;
    return true;
}

bool GatherColourSets(const MFnMesh& mesh, MeshGathering& g) {
    MStatus status;
    const int count = mesh.numColorSets(&status);
    if (Failed(status)) return false;
    if (count == 0) return true;
    MStringArray names;
    mesh.getColorSetNames(names);
    for (const MString& name : names.items())
        if (mesh.numColors(name) != 0) {
            // Name, index set and count are added together, so the position in colourSets also
            // gives the position among the colour index sets.
            g.colourSets.push_back(name);
            g.sets.emplace_back(name);
            ++g.vertexSets;
        }
    return true;
}

// The corner pass: one value per corner in every index set, polygon sizes on the side.
bool FillIndexSets(const MObject& node, MeshGathering& g, std::vector<int>& sizes) {
    MStatus status;
    MItMeshPolygon polygons(node, &status);
    if (Failed(status)) return false;
    // Set 0 is the points and set 1 the normals when present. With normals and two UV sets, the UV
    // sets start at 2 and the colour sets at 2 + 2 = 4.
    const size_t firstUv = g.normalsSet < 0 ? 1 : 2;
    const size_t firstColour = firstUv + g.uvSets.size();
    // Runs on across polygons without being reset, matching the order in which cornerNormals was
    // filled.
    size_t corner = 0;
    for (; !polygons.isDone(); polygons.next()) {
        const int corners = static_cast<int>(polygons.polygonVertexCount(&status));
        if (Failed(status)) return false;
        sizes.push_back(corners);
        for (int k = 0; k < corners; ++k, ++corner) {
            g.sets[0].indices.push_back(polygons.vertexIndex(k, &status));
            if (Failed(status)) return false;
            if (g.normalsSet >= 0)
                g.sets[static_cast<size_t>(g.normalsSet)].indices.push_back(
                    corner < g.cornerNormals.size() ? g.cornerNormals[corner] : -1);
            for (size_t s = 0; s < g.uvSets.size(); ++s) {
                // A corner without a UV gets -1 and not a gap, so each index set keeps one value
                // per corner. The colour loop does the same.
                int uv = -1;
                if (!polygons.getUVIndex(k, uv, &g.uvSets[s])) uv = -1;
                g.sets[firstUv + s].indices.push_back(uv);
            }
            for (size_t s = 0; s < g.colourSets.size(); ++s) {
                int colour = -1;
                if (!polygons.getColorIndex(k, colour, &g.colourSets[s])) colour = -1;
                g.sets[firstColour + s].indices.push_back(colour);
            }
        }
    }
    return true;
}

} // namespace

// Leaves two indent levels pushed, one for the block and one for its elements. The caller writes
// the element lines and must then call CloseVertexSet, which pops both and writes the brace.
void ChunkWriter::WriteVertexSetHeader(const char* name, unsigned elements, unsigned elementSize, const char* usage,
                                       const char* indexSet) {
    WriteStringValue("VERTEX_SET", name);
    WriteIndent();
    *this << "{\n";
    PushIndent();
    WriteIndent();
    *this << "num_elements " << elements << '\n';
    WriteIndent();
    *this << "element_size " << elementSize << '\n';
    WriteIndent();
    *this << "usage " << usage << '\n';
    WriteStringValue("index_set", indexSet);
    WriteIndent();
    *this << "elements\n";
    PushIndent();
}

namespace {

void CloseVertexSet(ChunkWriter& w) {
    w.PopIndent();
    w.PopIndent();
    w.WriteIndent();
    w << "}\n";
}

// The head, the vectors at unit length and the closing brace of one table's vertex set.
void WriteVectorSet(ChunkWriter& w, const char* name, const char* usage, std::vector<Float3>& table,
                    const Float3& fallback) {
    w.WriteVertexSetHeader(name, static_cast<unsigned>(table.size()), 3, usage, "normals");
    for (Float3& f : table) {
        // Normalises the table in place. All three vector tables name "normals" as their index
        // set, which works because their entries run parallel.
        f = Normalised(f, fallback);
        w.IndentedLine() << f.v[0] << ' ' << f.v[1] << ' ' << f.v[2] << '\n';
    }
    CloseVertexSet(w);
}

} // namespace

bool ChunkWriter::WritePolygonMesh(const MObject& node) {
    const ExportOptions& o = *CurrentOptions;
    MStatus status;
    MFnMesh mesh(node, &status);
    // A mesh that cannot be attached is reported and skipped with true, so the remaining nodes are
    // still exported.
    if (!status) {
        MGlobal::displayError(MString("Failed to attach MFnMesh to mesh shape ") + MFnDependencyNode(node).name());
        MGlobal::displayError("Continuing export, but there may be errors");
        return true;
    }
    // All gathering comes before the chunk is opened, so a failed host query up to this point
    // returns false without leaving a half-written mesh in the output.
    MeshGathering g;
    g.sets.emplace_back(MString("points"));
    if (o.vtxnormals) {
        g.normalsSet = 1;
        g.sets.emplace_back(MString("normals"));
    }
    if (!GatherUvSets(mesh, g)) return false;
    // Tangent frames need normals, UVs and the tangent option, and also at least one UV set that
    // survived the gathering. Otherwise the host normals are used, so just one of the two normal
    // gatherers runs.
    g.tangentMode = o.vtxnormals && o.vtxuvs && o.tangents && !g.uvSets.empty();
    if (g.tangentMode && !GatherTangentFrames(node, mesh, g)) return false;
    if (o.vtxnormals && !g.tangentMode && !GatherHostNormals(node, mesh, g)) return false;
    if (o.vtxcolours && !GatherColourSets(mesh, g)) return false;
    // An intermediate mesh writes nothing and counts as success, but a failure while gathering it
    // has already returned false.
    if (mesh.isIntermediateObject()) return true;

    if (!WriteChunkOpen(*this, node, "POLYGON_MESH")) return false;
    WritePoints(node);
    WriteDeformerQueue(node);
    WriteIntValue("intermediate_object", mesh.isIntermediateObject() ? 1 : 0);
    WriteStringValue("point_index_set", "points");

    std::vector<int> sizes;
    sizes.reserve(static_cast<size_t>(mesh.numPolygons()));
    // The sizes must be collected before POLY_COUNTS, which writes their number first; the index
    // sets are broken into lines by the same sizes.
    if (!FillIndexSets(node, g, sizes)) return false;
    WriteIntValue("POLY_COUNTS", static_cast<int>(sizes.size()));
    WriteIndent();
    *this << "{\n";
    PushIndent();
    for (int size : sizes) IndentedLine() << size << '\n';
    PopIndent();
    WriteIndent();
    *this << "}\n";

    WriteIntValue("num_index_sets", static_cast<int>(g.sets.size()));
    for (const IndexSet& set : g.sets) {
        WriteStringValue("INDEX_SET", set.name.c_str());
        WriteIndent();
        *this << "{\n";
        PushIndent();
        // Restarts for each set and runs on over its polygons: with sizes 4 and 3, the first line
        // takes indices 0 to 3 and the second 4 to 6.
        size_t at = 0;
        for (int size : sizes) {
            ChunkLine line = IndentedLine();
            for (int k = 0; k < size; ++k, ++at) line << (k ? " " : "") << set.indices[at];
            line << '\n';
        }
        PopIndent();
        WriteIndent();
        *this << "}\n";
    }
    WriteIntValue("num_vertex_sets", static_cast<int>(g.vertexSets));

    if (o.vtxnormals) WriteVectorSet(*this, "normals", "kNormal", g.n, kNormalFallback);
    if (g.tangentMode) {
        WriteVectorSet(*this, "tangents", "kTangent", g.t, kTangentFallback);
        WriteVectorSet(*this, "bitangents", "kBiNormal", g.b, kBitangentFallback);
    }
    // The same name labels the vertex set and its index set, which is how the two are tied
    // together. UV elements have 2 components, colours 4.
    for (const MString& name : g.uvSets) {
        MFloatArray u, v;
        if (Failed(mesh.getUVs(u, v, &name))) return false;
        WriteVertexSetHeader(name.asChar(), u.length(), 2, "kTexCoord", name.asChar());
        for (unsigned i = 0; i < u.length(); ++i) IndentedLine() << u[i] << ' ' << v[i] << '\n';
        CloseVertexSet(*this);
    }
    for (const MString& name : g.colourSets) {
        MColorArray colours;
        if (Failed(mesh.getColors(colours, &name))) return false;
        WriteVertexSetHeader(name.asChar(), colours.length(), 4, "kColour", name.asChar());
        for (const MColor& c : colours.items()) IndentedLine() << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a << '\n';
        CloseVertexSet(*this);
    }
    return WriteChunkClose(*this, node);
}

} // namespace VRQ
