// The polygon mesh function set over the mesh's attributes: polygons, UV sets, and the
// shading groups each instance joins.
#include <algorithm>
#include <deque>
#include <set>

#include "../core/Core.h"
#include "MFnMesh.h"
#include "MPlug.h"

using vrqhost::Node;
using vrqhost::PlugPath;
using vrqhost::Scene;

namespace {
const MStatus kOk(MStatus::kSuccess);
MStatus fail(const std::string& text, MStatus::MStatusCode code = MStatus::kFailure) { return MStatus(code, text); }

Node* liveNode(const MObject& o) {
    Node* n = o.vrqNode().get();
    return n && n->alive ? n : nullptr;
}

std::vector<int> intArray(Node& n, const std::string& attribute) {
    PlugPath path;
    if (!Scene::get().parsePlugPath(n, attribute, path)) return {};
    const vrqhost::Value value = Scene::get().readPlug(n, path);
    const auto* ints = std::get_if<std::vector<int>>(&value);
    return ints ? *ints : std::vector<int>();
}

bool isStep(const vrqhost::PlugStep& step, const char* longName) {
    return step.attr && step.attr->longName == longName && step.indexed;
}

// The faces an object group lists: its objectGrpCompList.
std::vector<int> groupFaces(Node& mesh, const PlugPath& group) {
    for (const auto& child : group.back().attr->children)
        if (child->longName == "objectGrpCompList") {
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

int MFnMesh::numPolygons(MStatus* status) const {
    Node* n = liveNode(object_);
    if (!n) return vrqReport(status, fail("No mesh attached")), 0;
    vrqReport(status, kOk);
    return static_cast<int>(intArray(*n, "polyFaceCounts").size());
}

MStatus MFnMesh::getConnectedShaders(unsigned int instanceNumber, MObjectArray& shaders, MIntArray& indices) const {
    shaders.clear();
    indices.clear();
    Node* n = liveNode(object_);
    if (!n) return fail("No mesh attached");
    Scene& scene = Scene::get();
    if (instanceNumber >= scene.allPaths(*n).size()) return fail("Instance number out of range", MStatus::kInvalidParameter);
    const size_t faces = intArray(*n, "polyFaceCounts").size();
    std::vector<Node*> groups;
    auto positionOf = [&](Node* group) {
        auto found = std::find(groups.begin(), groups.end(), group);
        if (found != groups.end()) return static_cast<int>(found - groups.begin());
        groups.push_back(group);
        return static_cast<int>(groups.size() - 1);
    };
    int whole = -1;
    std::vector<int> byFace(faces, -1);
    for (const vrqhost::Connection& c : scene.connections()) {
        if (c.src != n || !c.dst->alive || !c.dst->has(MFn::kShadingGroup) || c.srcPath.empty()) continue;
        if (!isStep(c.srcPath[0], "instObjGroups") || c.srcPath[0].index != instanceNumber) continue;
        if (c.srcPath.size() == 1) {
            const int position = positionOf(c.dst);
            if (whole < 0) whole = position;
        } else if (c.srcPath.size() == 2 && isStep(c.srcPath[1], "objectGroups")) {
            const int position = positionOf(c.dst);
            for (int face : groupFaces(*n, c.srcPath))
                if (face >= 0 && static_cast<size_t>(face) < faces) byFace[static_cast<size_t>(face)] = position;
        }
    }
    for (Node* group : groups) shaders.append(MObject(scene.share(group)));
    for (int position : byFace) indices.append(position >= 0 ? position : whole);
    return kOk;
}

MStatus MFnMesh::getUVSetNames(MStringArray& names) const {
    names.clear();
    MStatus status;
    MPlug sets = findPlug("uvSet", &status);
    if (!status) return status;
    MIntArray existing;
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
        if (name.asString() == uvSetName) namePlug = name.vrqPath();
    }
    if (namePlug.empty()) return fail("No UV set named " + std::string(uvSetName.asChar()), MStatus::kInvalidParameter);
    // Downstream of the set's name plug, through choosers and placements, to the
    // textures; the walk ends at every texture and at every other shading node.
    Scene& scene = Scene::get();
    std::set<const Node*> seen{n};
    std::deque<Node*> queue;
    for (const vrqhost::Connection& c : scene.connections())
        if (c.src == n && c.srcPath == namePlug && c.dst->alive && seen.insert(c.dst).second) queue.push_back(c.dst);
    while (!queue.empty()) {
        Node* next = queue.front();
        queue.pop_front();
        if (next->has(MFn::kTexture)) {
            textures.append(MObject(scene.share(next)));
            continue;
        }
        if (next->has(MFn::kShadingNode)) continue;
        for (const vrqhost::Connection& c : scene.connections())
            if (c.src == next && c.dst->alive && seen.insert(c.dst).second) queue.push_back(c.dst);
    }
    return kOk;
}
