/*
 * Turns a mesh node's attributes into one checked block of data that is kept until the scene's
 * data changes. A read first looks in a cache shared by all callers; on a miss the polygons,
 * points, UV sets and colour sets are gathered, checked against each other and completed with
 * offsets and face normals. The checks come before the code that indexes by the values, so the
 * lookups can follow stored offsets and indexes without testing them again. A mesh that fails a
 * check gives null and a reason, and that outcome is cached as well.
 */
#include "MeshData.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace vrqhost {

namespace {

// A child that is missing or holds another type gives an empty T, so an element without a name or
// values is still read as a set. The element path must have at least one step.
template <typename T>
T childValue(Node& n, const PlugPath& element, const char* child) {
    for (const auto& c : element.back().attr->children)
        if (c->longName == child) {
            PlugPath p = element;
            p.push_back({c.get(), false, 0});
            const Value v = Scene::get().readPlug(n, p);
            if (const auto* t = std::get_if<T>(&v)) return *t;
        }
    return T();
}

std::vector<int> intArray(Node& n, const char* attribute) {
    PlugPath path;
    if (!Scene::get().parsePlugPath(n, attribute, path)) return {};
    const Value value = Scene::get().readPlug(n, path);
    const auto* ints = std::get_if<std::vector<int>>(&value);
    return ints ? *ints : std::vector<int>();
}

// The elements of a compound array such as uvSet[k], in index order.
std::vector<CornerSet> cornerSets(Node& n, const char* array, const char* nameChild, const char* valuesChild,
                                  const char* cornersChild) {
    std::vector<CornerSet> sets;
    const int at = Scene::findAttribute(n, array);
    if (at < 0) return sets;
    AttrDef* attr = n.attributes[static_cast<size_t>(at)].get();
    const Slot* arr = n.slots.find(static_cast<size_t>(at));
    if (!arr) return sets;
    // The key of each stored element is its logical index, which goes into the path so that sparse
    // arrays are read correctly.
    for (const auto& element : arr->elements) {
        const PlugPath p{{attr, true, element.first}};
        sets.push_back({childValue<std::string>(n, p, nameChild), childValue<std::vector<double>>(n, p, valuesChild),
                        childValue<std::vector<int>>(n, p, cornersChild)});
    }
    return sets;
}

// Newell's normal of a polygon, unit length; zero for a polygon without area.
V3d faceNormal(const MeshData& m, size_t face) {
    V3d sum;
    const int n = m.counts[face];
    for (int k = 0; k < n; ++k) {
        const V3d& a = m.points[static_cast<size_t>(m.connects[static_cast<size_t>(m.offsets[face] + k)])];
        // The remainder wraps the last corner round to the first to close the polygon. For the
        // unit square (0,0,0), (1,0,0), (1,1,0), (0,1,0) the sums are 0, 0, 2, giving the normal
        // (0, 0, 1).
        const V3d& b = m.points[static_cast<size_t>(m.connects[static_cast<size_t>(m.offsets[face] + (k + 1) % n)])];
        sum.x += (a.y - b.y) * (a.z + b.z);
        sum.y += (a.z - b.z) * (a.x + b.x);
        sum.z += (a.x - b.x) * (a.y + b.y);
    }
    const double length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
    // Written as a negated comparison so that NaN is caught as well as zero.
    if (!(length > 0) || !std::isfinite(length)) return V3d();
    return {sum.x / length, sum.y / length, sum.z / length};
}

// A set without a corner list gives no corner a value.
bool setMatches(CornerSet& set, size_t corners, size_t width) {
    if (set.corners.empty()) set.corners.assign(corners, -1);
    if (set.corners.size() != corners) return false;
    // Width is the count of numbers per value: 8 numbers at width 2 make 4 values, so corner
    // indexes from 0 to 3 are accepted. The only negative one allowed is -1, for a corner without
    // a value.
    const size_t values = set.values.size() / width;
    for (int index : set.corners)
        if (index < -1 || (index >= 0 && static_cast<size_t>(index) >= values)) return false;
    return true;
}

}  // namespace

// A null name means the current set and a given name the first set that bears it. The pointer goes
// into this object's own vector, so it must not outlive the mesh data.
const CornerSet* MeshData::uvSet(const std::string* name) const {
    if (!name) return currentUvSet >= 0 ? &uvSets[static_cast<size_t>(currentUvSet)] : nullptr;
    for (const CornerSet& set : uvSets)
        if (set.name == *name) return &set;
    return nullptr;
}

const CornerSet* MeshData::colourSet(const std::string* name) const {
    if (!name) return colourSets.empty() ? nullptr : &colourSets.front();
    for (const CornerSet& set : colourSets)
        if (set.name == *name) return &set;
    return nullptr;
}

// Gives the corner's place within the face, counted from 0, not in the whole corner list. If the
// face names the vertex twice, the first place is returned.
int MeshData::localCorner(int face, int vertex) const {
    if (face < 0 || static_cast<size_t>(face) >= counts.size()) return -1;
    const size_t f = static_cast<size_t>(face);
    for (int k = 0; k < counts[f]; ++k)
        if (connects[static_cast<size_t>(offsets[f] + k)] == vertex) return k;
    return -1;
}

namespace {

std::shared_ptr<const MeshData> resolveMesh(Node& mesh, std::string& problem) {
    // Counts actual resolutions only; reads answered from the cache do not reach this line.
    ++Scene::get().work.meshResolutions;
    auto m = std::make_shared<MeshData>();
    m->counts = intArray(mesh, "polyFaceCounts");
    m->connects = intArray(mesh, "polyConnects");
    const std::vector<double> xyz = Scene::get().geometryPoints(mesh);
    m->points.reserve(xyz.size() / 3);
    for (size_t i = 0; i + 2 < xyz.size(); i += 3) m->points.push_back({xyz[i], xyz[i + 1], xyz[i + 2]});
    m->offsets.reserve(m->counts.size());
    size_t corners = 0;
    for (int count : m->counts) {
        if (count < 3) return problem = "A polygon has fewer than three corners", nullptr;
        // The offset is the sum of the counts before it: polygons of 4, 3 and 3 corners start at
        // 0, 4 and 7, with 10 corners in all.
        m->offsets.push_back(static_cast<int>(corners));
        corners += static_cast<size_t>(count);
        // Once the sum passes the corner list the mesh is already refused by the comparison below,
        // so the rest need not be added up.
        if (corners > m->connects.size()) break;
    }
    if (corners != m->connects.size()) return problem = "The corner list does not match the polygons", nullptr;
    for (int point : m->connects)
        if (point < 0 || static_cast<size_t>(point) >= m->points.size())
            return problem = "A corner names a point the mesh does not have", nullptr;
    m->uvSets = cornerSets(mesh, "uvSet", "uvSetName", "uvSetPoints", "uvSetCorners");
    m->colourSets = cornerSets(mesh, "colorSet", "colorName", "colorSetPoints", "colorSetCorners");
    // Taken by non-const reference because setMatches fills in a missing corner list.
    for (CornerSet& set : m->uvSets)
        if (!setMatches(set, corners, 2)) return problem = "UV set " + set.name + " does not match the corners", nullptr;
    for (CornerSet& set : m->colourSets)
        if (!setMatches(set, corners, 4)) return problem = "Colour set " + set.name + " does not match the corners", nullptr;
    if (!m->uvSets.empty()) {
        // The first set is the fallback when currentUVSet cannot be resolved or names no set of
        // this mesh.
        m->currentUvSet = 0;
        PlugPath current;
        if (Scene::get().parsePlugPath(mesh, "currentUVSet", current)) {
            const std::string name = asText(Scene::get().readPlug(mesh, current));
            for (size_t i = 0; i < m->uvSets.size(); ++i)
                if (m->uvSets[i].name == name) m->currentUvSet = static_cast<int>(i);
        }
    }
    m->faceNormals.reserve(m->counts.size());
    // Done last, because faceNormal follows offsets and point indexes without checking them.
    for (size_t f = 0; f < m->counts.size(); ++f) m->faceNormals.push_back(faceNormal(*m, f));
    return m;
}

// Each mesh read since the scene's data last changed, with the reason when it was no mesh.
struct ResolvedMesh {
    std::shared_ptr<const MeshData> data;
    std::string problem;
};
struct ResolvedMeshes {
    std::uint64_t generation = 0;
    std::unordered_map<const Node*, ResolvedMesh> meshes;
};

}  // namespace

// The cache is keyed by node address and emptied whenever the data generation moves on. Callers
// share ownership of the result, so data they already hold outlives the clearing and still shows
// the mesh as it was read.
std::shared_ptr<const MeshData> readMesh(Node& mesh, std::string& problem) {
    static ResolvedMeshes resolved;
    const std::uint64_t generation = Scene::get().dataGeneration();
    if (resolved.generation != generation) {
        resolved.meshes.clear();
        resolved.generation = generation;
    }
    // An entry is added only if the node has none, and fresh tells which. A failed mesh keeps its
    // entry with null data, so its reason is repeated without resolving it again.
    auto [at, fresh] = resolved.meshes.try_emplace(&mesh);
    if (fresh) at->second.data = resolveMesh(mesh, at->second.problem);
    problem = at->second.problem;
    return at->second.data;
}

}  // namespace vrqhost
