// The polygon mesh function set over the mesh's attributes: polygons, UV sets, and the
// shading groups each instance joins.
#include <algorithm>
#include <deque>
#include <set>

#include <cmath>

#include "../core/Core.h"
#include "MFnMesh.h"
#include "MItMeshPolygon.h"
#include "MPlug.h"
#include "MeshData.h"

using vrqhost::Node;
using vrqhost::PlugPath;
using vrqhost::Scene;

namespace {
const MStatus kOk(MStatus::kSuccess);
MStatus fail(const std::string& text, MStatus::MStatusCode code = MStatus::kFailure) { return MStatus(code, text); }

// A handle can still lead to a node that is no longer alive, so both cases give null. The pointer
// is borrowed: it takes no share in the node's lifetime.
Node* liveNode(const MObject& o) {
    Node* n = o.vrqNode().get();
    return n && n->alive ? n : nullptr;
}

// An attribute that cannot be resolved and a value of another type both give an empty list, so
// callers cannot tell them from an empty array.
std::vector<int> intArray(Node& n, const std::string& attribute) {
    PlugPath path;
    if (!Scene::get().parsePlugPath(n, attribute, path)) return {};
    const vrqhost::Value value = Scene::get().readPlug(n, path);
    const auto* ints = std::get_if<std::vector<int>>(&value);
    return ints ? *ints : std::vector<int>();
}

// The step must carry an index: instObjGroups[0] matches, the bare array instObjGroups does not.
bool isStep(const vrqhost::PlugStep& step, const char* longName) {
    return step.attr && step.attr->longName == longName && step.indexed;
}

// The faces an object group lists: its objectGrpCompList.
std::vector<int> groupFaces(Node& mesh, const PlugPath& group) {
    for (const auto& child : group.back().attr->children)
        if (child->longName == "objectGrpCompList") {
            // The path is copied before the child step is added, so the caller's group path stays
            // as it was. The path must not be empty, because its last step supplies the children
            // searched here.
            PlugPath list = group;
            list.push_back({child.get(), false, 0});
            const vrqhost::Value value = Scene::get().readPlug(mesh, list);
            const auto* ints = std::get_if<std::vector<int>>(&value);
            return ints ? *ints : std::vector<int>();
        }
    return {};
}
}  // namespace

MFnMesh::MFnMesh(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnMesh::MFnMesh(const MDagPath& path, MStatus* status) { vrqReport(status, MFnDagNode::setObject(path)); }

namespace {
// The mesh data of a live mesh node, or a failure naming what is wrong with it.
MStatus attachMesh(const MObject& object, std::shared_ptr<const vrqhost::MeshData>& data) {
    // Dropped first, so that a failure on any path below leaves the caller without data instead of
    // with that of an earlier mesh.
    data.reset();
    Node* n = liveNode(object);
    if (!n || !n->has(MFn::kMesh)) return fail("Object is incompatible with this method", MStatus::kInvalidParameter);
    std::string problem;
    data = vrqhost::readMesh(*n, problem);
    // Null data is the sign of failure, and problem then carries the reason found while the mesh
    // was read.
    return data ? kOk : fail(problem, MStatus::kInvalidParameter);
}

// A set name as the mesh data's lookups take it: no name stays null.
const std::string* optionalName(const MString* name, std::string& holder) {
    if (!name) return nullptr;
    // The returned pointer aims at holder, not at the MString, so holder must outlive every use of
    // it.
    holder = name->asChar();
    return &holder;
}

// The holder is needed only during the lookup. The result points into m and stays valid only as
// long as that mesh data does.
const vrqhost::CornerSet* namedUvSet(const vrqhost::MeshData& m, const MString* name) {
    std::string holder;
    return m.uvSet(optionalName(name, holder));
}

const vrqhost::CornerSet* namedColourSet(const vrqhost::MeshData& m, const MString* name) {
    std::string holder;
    return m.colourSet(optionalName(name, holder));
}

// A length of zero, NaN or infinity gives the zero vector: NaN fails the comparison and infinity
// fails isfinite. As an example, (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0).
MVector unitOr0(const MVector& v) {
    const double length = v.length();
    return length > 0 && std::isfinite(length) ? v * (1.0 / length) : MVector();
}

MVector asVector(const vrqhost::V3d& v) { return MVector(v.x, v.y, v.z); }
}  // namespace

// Attaches in two steps, first the node through the base class and then its mesh data. If either
// fails, both are undone, so this call never leaves a node attached without data. The result of
// the detaching call is ignored on purpose of keeping the first failure in s.
MStatus MFnMesh::setObject(const MObject& object) {
    MStatus s = MFnDagNode::setObject(object);
    if (s) s = attachMesh(object, data_);
    if (!s) {
        MFnDagNode::setObject(MObject());
        data_.reset();
    }
    return s;
}

// Opens a method that needs mesh data: it returns value from the enclosing method when there is
// none and otherwise declares m. It expands to several statements, so it cannot be the unbraced
// body of an if. Success is reported before the method's own work, and a later failure has to
// report again to replace it.
#define VRQ_MESH_OR(status, value)                                             \
    if (!data_) return vrqReport(status, fail("No mesh attached")), value;      \
    vrqReport(status, kOk);                                                    \
    const vrqhost::MeshData& m = *data_

int MFnMesh::numVertices(MStatus* status) const {
    VRQ_MESH_OR(status, 0);
    return static_cast<int>(m.points.size());
}

MStatus MFnMesh::getCurrentUVSetName(MString& name) const {
    name = MString();
    if (!data_) return fail("No mesh attached");
    // A negative index means the mesh has no UV sets. The test must come before the cast, which
    // would turn -1 into a huge position.
    if (data_->currentUvSet < 0) return fail("The mesh has no UV set", MStatus::kNotFound);
    name = data_->uvSets[static_cast<size_t>(data_->currentUvSet)].name.c_str();
    return kOk;
}

// A set stores its values as u, v pairs, so 8 numbers are 4 UVs. Values that no corner uses are
// counted too.
int MFnMesh::numUVs(const MString& uvSetName, MStatus* status) const {
    VRQ_MESH_OR(status, 0);
    const vrqhost::CornerSet* set = namedUvSet(m, &uvSetName);
    if (!set) return vrqReport(status, fail("No UV set named " + std::string(uvSetName.asChar()), MStatus::kInvalidParameter)), 0;
    return static_cast<int>(set->values.size() / 2);
}

// Counts in the current set. A mesh without UV sets gives 0 with a success status, unlike the
// overload above, which fails for a name it cannot find.
int MFnMesh::numUVs(MStatus* status) const {
    VRQ_MESH_OR(status, 0);
    const vrqhost::CornerSet* set = m.uvSet(nullptr);
    return set ? static_cast<int>(set->values.size() / 2) : 0;
}

// A null name selects the current set, while a name given must match. Both arrays are emptied
// first, so they are also empty after a failure.
MStatus MFnMesh::getUVs(MFloatArray& u, MFloatArray& v, const MString* uvSetName) const {
    u.clear();
    v.clear();
    if (!data_) return fail("No mesh attached");
    const vrqhost::CornerSet* set = namedUvSet(*data_, uvSetName);
    if (!set) return fail("No such UV set", MStatus::kInvalidParameter);
    const size_t n = set->values.size() / 2;
    u.items().reserve(n);
    v.items().reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // UV i lies at positions 2i and 2i + 1: UV 3 is read from values 6 and 7. Doubles are
        // narrowed to float here.
        u.append(static_cast<float>(set->values[2 * i]));
        v.append(static_cast<float>(set->values[2 * i + 1]));
    }
    return kOk;
}

int MFnMesh::numColorSets(MStatus* status) const {
    VRQ_MESH_OR(status, 0);
    return static_cast<int>(m.colourSets.size());
}

MStatus MFnMesh::getColorSetNames(MStringArray& names) const {
    names.clear();
    if (!data_) return fail("No mesh attached");
    for (const vrqhost::CornerSet& set : data_->colourSets) names.append(MString(set.name.c_str()));
    return kOk;
}

// Each colour takes four numbers, so 12 values are 3 colours.
int MFnMesh::numColors(const MString& colorSetName, MStatus* status) const {
    VRQ_MESH_OR(status, 0);
    const vrqhost::CornerSet* set = namedColourSet(m, &colorSetName);
    if (!set) return vrqReport(status, fail("No colour set named " + std::string(colorSetName.asChar()), MStatus::kInvalidParameter)), 0;
    return static_cast<int>(set->values.size() / 4);
}

// A null name selects the first colour set, as the mesh data keeps no current one for colours.
MStatus MFnMesh::getColors(MColorArray& colors, const MString* colorSetName) const {
    colors.clear();
    if (!data_) return fail("No mesh attached");
    const vrqhost::CornerSet* set = namedColourSet(*data_, colorSetName);
    if (!set) return fail("No such colour set", MStatus::kInvalidParameter);
    const std::vector<double>& c = set->values;
    colors.items().reserve(c.size() / 4);
    // The bound on i + 3 leaves out an incomplete group at the end, which keeps the result in step
    // with the division by 4 in numColors.
    for (size_t i = 0; i + 3 < c.size(); i += 4)
        colors.append(MColor(static_cast<float>(c[i]), static_cast<float>(c[i + 1]), static_cast<float>(c[i + 2]),
                             static_cast<float>(c[i + 3])));
    return kOk;
}

// There is one normal per polygon, not per vertex or corner, so this equals the polygon count in
// the mesh data.
int MFnMesh::numNormals(MStatus* status) const {
    VRQ_MESH_OR(status, 0);
    return static_cast<int>(m.faceNormals.size());
}

// The space argument is unnamed and has no effect: the normals come back as they were computed
// from the mesh's stored points.
MStatus MFnMesh::getNormals(MFloatVectorArray& normals, MSpace::Space) const {
    normals.clear();
    if (!data_) return fail("No mesh attached");
    normals.items().reserve(data_->faceNormals.size());
    for (const vrqhost::V3d& n : data_->faceNormals)
        normals.append(MFloatVector(static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)));
    return kOk;
}

// Returns the face's one normal whichever corner is asked for. The vertex is a mesh vertex number,
// used only to check that it belongs to the face; that lookup also rejects a face index out of
// range, which makes the array access below valid.
MStatus MFnMesh::getFaceVertexNormal(int faceIndex, int vertexIndex, MVector& normal, MSpace::Space) const {
    normal = MVector();
    if (!data_) return fail("No mesh attached");
    if (data_->localCorner(faceIndex, vertexIndex) < 0) return fail("The vertex is not a corner of the face", MStatus::kInvalidParameter);
    normal = asVector(data_->faceNormals[static_cast<size_t>(faceIndex)]);
    return kOk;
}

// Finds the directions in which u and v grow across a face by solving e1 = du1 T + dv1 B and e2 =
// du2 T + dv2 B for T and B. The vertex is only validated, so all corners of a face share one
// result.
MStatus MFnMesh::faceTangents(int faceIndex, int vertexIndex, const MString* uvSetName, MVector& tangent,
                              MVector& binormal) const {
    // Cleared first because the early returns with success further down rely on both being zero
    // already.
    tangent = binormal = MVector();
    if (!data_) return fail("No mesh attached");
    const vrqhost::MeshData& m = *data_;
    if (m.localCorner(faceIndex, vertexIndex) < 0) return fail("The vertex is not a corner of the face", MStatus::kInvalidParameter);
    const vrqhost::CornerSet* set = namedUvSet(m, uvSetName);
    if (!set) return fail("No such UV set", MStatus::kInvalidParameter);
    // From the polygon's first three corners; a corner without a UV, or UVs without
    // area, give zero vectors.
    const size_t first = static_cast<size_t>(m.offsets[static_cast<size_t>(faceIndex)]);
    MVector p[3];
    double u[3], v[3];
    // Three corners are there for every polygon, since reading the mesh refuses smaller ones.
    for (size_t k = 0; k < 3; ++k) {
        const int uv = set->corners[first + k];
        if (uv < 0) return kOk;
        p[k] = asVector(m.points[static_cast<size_t>(m.connects[first + k])]);
        u[k] = set->values[2 * static_cast<size_t>(uv)];
        v[k] = set->values[2 * static_cast<size_t>(uv) + 1];
    }
    const MVector e1 = p[1] - p[0], e2 = p[2] - p[0];
    const double du1 = u[1] - u[0], dv1 = v[1] - v[0], du2 = u[2] - u[0], dv2 = v[2] - v[0];
    // The determinant of the UV edges, twice the signed UV area. For UVs (0,0), (1,0), (0,1) it is
    // 1, and T and B come out along e1 and e2. Zero means the equations have no single solution.
    const double r = du1 * dv2 - du2 * dv1;
    if (r == 0 || !std::isfinite(r)) return kOk;
    // The length is normalised away, but the factor 1/r still matters for its sign: with mirrored
    // UVs r is negative, and leaving it out would turn both vectors round.
    tangent = unitOr0((e1 * dv2 - e2 * dv1) * (1.0 / r));
    binormal = unitOr0((e2 * du1 - e1 * du2) * (1.0 / r));
    return kOk;
}

MStatus MFnMesh::getFaceVertexTangent(int faceIndex, int vertexIndex, MVector& tangent, MSpace::Space,
                                      const MString* uvSetName) const {
    MVector binormal;
    return faceTangents(faceIndex, vertexIndex, uvSetName, tangent, binormal);
}

MStatus MFnMesh::getFaceVertexBinormal(int faceIndex, int vertexIndex, MVector& binormal, MSpace::Space,
                                       const MString* uvSetName) const {
    MVector tangent;
    return faceTangents(faceIndex, vertexIndex, uvSetName, tangent, binormal);
}

// ---- MItMeshPolygon ------------------------------------------------------------------------
MItMeshPolygon::MItMeshPolygon(const MObject& mesh, MStatus* status) { vrqReport(status, attachMesh(mesh, data_)); }

// Without a mesh the iterator counts as done, so a loop on isDone ends at once instead of running
// on.
bool MItMeshPolygon::isDone(MStatus* status) const {
    vrqReport(status, data_ ? kOk : fail("No mesh attached"));
    return !data_ || pos_ >= data_->counts.size();
}
MStatus MItMeshPolygon::next() {
    if (!data_) return fail("No mesh attached");
    // The position stops one past the last polygon, so further calls change nothing and still
    // succeed.
    if (pos_ < data_->counts.size()) ++pos_;
    return kOk;
}
MStatus MItMeshPolygon::reset() {
    pos_ = 0;
    return data_ ? kOk : fail("No mesh attached");
}
int MItMeshPolygon::count(MStatus* status) const {
    vrqReport(status, data_ ? kOk : fail("No mesh attached"));
    return data_ ? static_cast<int>(data_->counts.size()) : 0;
}
// After the last polygon this gives the polygon count, which is not a valid index; isDone tells
// the two apart.
int MItMeshPolygon::index(MStatus* status) const {
    vrqReport(status, data_ ? kOk : fail("No mesh attached"));
    return static_cast<int>(pos_);
}
unsigned int MItMeshPolygon::polygonVertexCount(MStatus* status) const {
    if (!data_ || pos_ >= data_->counts.size()) return vrqReport(status, fail("Iterator is done")), 0u;
    vrqReport(status, kOk);
    return static_cast<unsigned>(data_->counts[pos_]);
}
// Turns a corner of the current polygon into its place in the mesh-wide corner list. With polygons
// of 4 and 3 corners, corner 2 of the second one is 4 + 2 = 6. The result is -1 exactly when
// status is a failure, and the methods below rely on that.
int MItMeshPolygon::cornerAt(int corner, MStatus& status) const {
    status = kOk;
    // Tested before the corner range, because that test reads counts at pos_.
    if (!data_ || pos_ >= data_->counts.size()) return status = fail("Iterator is done"), -1;
    if (corner < 0 || corner >= data_->counts[pos_]) return status = fail("Corner out of range", MStatus::kInvalidParameter), -1;
    return data_->offsets[pos_] + corner;
}
int MItMeshPolygon::vertexIndex(int corner, MStatus* status) const {
    MStatus s;
    const int at = cornerAt(corner, s);
    vrqReport(status, s);
    return at < 0 ? -1 : data_->connects[static_cast<size_t>(at)];
}
// With one normal per polygon the index is the polygon's own position, matching the order in which
// MFnMesh::getNormals lists them.
MStatus MItMeshPolygon::normalIndex(int corner, int& normalIndex) const {
    MStatus s;
    normalIndex = cornerAt(corner, s) < 0 ? -1 : static_cast<int>(pos_);
    return s;
}
namespace {
// The value index of a corner in a set, failing for a missing set or a corner without one.
MStatus cornerValue(int at, const vrqhost::CornerSet* set, int& index, const char* what) {
    if (!set) return fail(std::string("No such ") + what + " set", MStatus::kInvalidParameter);
    // The set's corner list runs parallel to the mesh's, so the same position serves both. A
    // stored -1 marks a corner without a value and is left in index along with the failure.
    index = set->corners[static_cast<size_t>(at)];
    return index < 0 ? fail(std::string("The corner has no ") + what, MStatus::kNotFound) : kOk;
}
}  // namespace
MStatus MItMeshPolygon::getUVIndex(int corner, int& uvIndex, const MString* uvSetName) const {
    uvIndex = -1;
    MStatus s;
    const int at = cornerAt(corner, s);
    // Dereferencing data_ is fine only after the test on at: cornerAt gives -1 when there is no
    // mesh.
    return at < 0 ? s : cornerValue(at, namedUvSet(*data_, uvSetName), uvIndex, "UV");
}
MStatus MItMeshPolygon::getColorIndex(int corner, int& colorIndex, const MString* colorSetName) const {
    colorIndex = -1;
    MStatus s;
    const int at = cornerAt(corner, s);
    return at < 0 ? s : cornerValue(at, namedColourSet(*data_, colorSetName), colorIndex, "colour");
}
MStatus MItMeshPolygon::getColorIndices(MIntArray& colorIndices, const MString* colorSetName) const {
    colorIndices.clear();
    MStatus s;
    // Corner 0 serves as a test that the iterator stands on a polygon, since each polygon has at
    // least three corners.
    if (cornerAt(0, s) < 0) return s;
    const vrqhost::CornerSet* set = namedColourSet(*data_, colorSetName);
    if (!set) return fail("No such colour set", MStatus::kInvalidParameter);
    const size_t first = static_cast<size_t>(data_->offsets[pos_]);
    // Corners without a colour are skipped, so the list can be shorter than the polygon and its
    // positions need not match corner numbers: 4, -1, 7, 7 gives 4, 7, 7.
    for (size_t k = 0; k < static_cast<size_t>(data_->counts[pos_]); ++k)
        if (set->corners[first + k] >= 0) colorIndices.append(set->corners[first + k]);
    return kOk;
}

// Counts from the node's attribute at the time of the call, not from data_, so it needs a live
// node rather than attached mesh data.
int MFnMesh::numPolygons(MStatus* status) const {
    Node* n = liveNode(object_);
    if (!n) return vrqReport(status, fail("No mesh attached")), 0;
    vrqReport(status, kOk);
    return static_cast<int>(intArray(*n, "polyFaceCounts").size());
}

// Walks the mesh's outgoing connections to shading groups. One from instObjGroups[instance] covers
// the whole instance; one from an objectGroups element below it covers only the faces listed
// there. The indices hold one entry per face, pointing into shaders, or -1 for a face that no
// group covers.
MStatus MFnMesh::getConnectedShaders(unsigned int instanceNumber, MObjectArray& shaders, MIntArray& indices) const {
    shaders.clear();
    indices.clear();
    Node* n = liveNode(object_);
    if (!n) return fail("No mesh attached");
    Scene& scene = Scene::get();
    if (instanceNumber >= scene.allPaths(*n).size()) return fail("Instance number out of range", MStatus::kInvalidParameter);
    const size_t faces = intArray(*n, "polyFaceCounts").size();
    std::vector<Node*> groups;
    // Numbers the groups in order of first appearance, so one reached through several connections
    // is listed once and keeps its position.
    auto positionOf = [&](Node* group) {
        auto found = std::find(groups.begin(), groups.end(), group);
        if (found != groups.end()) return static_cast<int>(found - groups.begin());
        groups.push_back(group);
        return static_cast<int>(groups.size() - 1);
    };
    int whole = -1;
    std::vector<int> byFace(faces, -1);
    for (const auto& out : n->outputs) {
        const vrqhost::Connection& c = *out;
        if (!c.dst->alive || !c.dst->has(MFn::kShadingGroup) || c.srcPath.empty()) continue;
        if (!isStep(c.srcPath[0], "instObjGroups") || c.srcPath[0].index != instanceNumber) continue;
        if (c.srcPath.size() == 1) {
            const int position = positionOf(c.dst);
            // The first connection for the whole instance wins, whereas among object groups
            // listing the same face the last one does.
            if (whole < 0) whole = position;
        } else if (c.srcPath.size() == 2 && isStep(c.srcPath[1], "objectGroups")) {
            const int position = positionOf(c.dst);
            // Face numbers outside the mesh are ignored, since the lists are stored apart from the
            // polygons and nothing here ties their values to the face count.
            for (int face : groupFaces(*n, c.srcPath))
                if (face >= 0 && static_cast<size_t>(face) < faces) byFace[static_cast<size_t>(face)] = position;
        }
    }
    for (Node* group : groups) shaders.append(MObject(scene.share(group)));
    // A face's own group goes before the whole-instance one. With 4 faces, whole at 0 and a group
    // at 1 listing faces 2 and 3, the result is 0, 0, 1, 1.
    for (int position : byFace) indices.append(position >= 0 ? position : whole);
    return kOk;
}

MStatus MFnMesh::getUVSetNames(MStringArray& names) const {
    names.clear();
    MStatus status;
    MPlug sets = findPlug("uvSet", &status);
    if (!status) return status;
    MIntArray existing;
    // The set indexes may have gaps, so the existing ones are listed and each is fetched by its
    // logical index. Child 0 of an element is the set's name.
    sets.getExistingArrayAttributeIndices(existing);
    for (int index : existing.items())
        names.append(sets.elementByLogicalIndex(static_cast<unsigned>(index)).child(0).asString());
    return kOk;
}

MStatus MFnMesh::getAssociatedUVSetTextures(const MString& uvSetName, MObjectArray& textures) const {
    textures.clear();
    Node* n = liveNode(object_);
    if (!n) return fail("No mesh attached");
    MStatus status;
    MPlug sets = findPlug("uvSet", &status);
    if (!status) return status;
    MIntArray existing;
    sets.getExistingArrayAttributeIndices(existing);
    PlugPath namePlug;
    for (int index : existing.items()) {
        MPlug name = sets.elementByLogicalIndex(static_cast<unsigned>(index)).child(0);
        // The path, not the name, is kept, because connections are compared by path below. It
        // stays empty when no set matches.
        if (name.asString() == uvSetName) namePlug = name.vrqPath();
    }
    if (namePlug.empty()) return fail("No UV set named " + std::string(uvSetName.asChar()), MStatus::kInvalidParameter);
    // Downstream of the set's name plug, through choosers and placements, to the
    // textures; the walk ends at every texture and at every other shading node.
    Scene& scene = Scene::get();
    // Starting with the mesh itself keeps the walk from returning to it. Inserting marks a node
    // before it is queued, so one reached by two routes is handled once and a cycle in the graph
    // cannot keep the loop going.
    std::set<const Node*> seen{n};
    std::deque<Node*> queue;
    for (const auto& c : n->outputs)
        if (c->srcPath == namePlug && c->dst->alive && seen.insert(c->dst).second) queue.push_back(c->dst);
    while (!queue.empty()) {
        Node* next = queue.front();
        queue.pop_front();
        // This test must come before the one for shading nodes: a node that is both would
        // otherwise be passed over instead of collected.
        if (next->has(MFn::kTexture)) {
            textures.append(MObject(scene.share(next)));
            continue;
        }
        if (next->has(MFn::kShadingNode)) continue;
        // From a node in between, every output is followed, whichever plug it leaves from.
        for (const auto& c : next->outputs)
            if (c->dst->alive && seen.insert(c->dst).second) queue.push_back(c->dst);
    }
    return kOk;
}
