/*
 * Reads and writes the placement of a node through its channels and turns matrices into the values
 * those channels hold. Matrices act on row vectors, so a world matrix is the local one times the
 * parent's. Every call reads the scene anew, so a value fetched before a write has to be fetched
 * again after it.
 */
#include "Placement.h"

#include "../core/Ops.h"
#include "MFn.h"
#include "MFnTransform.h"
#include "MQuaternion.h"
#include "SceneEdits.h"

namespace vrqhost {
namespace mel {

// An attribute that is missing or has no children reads as zero, and so does any component past
// the last child.
MVector channel(Node& node, const char* attr) {
    Scene& sc = Scene::get();
    PlugPath path;
    if (!plugOf(node, attr, path)) return MVector();
    double v[3] = {0, 0, 0};
    const AttrDef* a = path.back().attr;
    for (size_t k = 0; k < 3 && k < a->children.size(); ++k) {
        PlugPath child = path;
        child.push_back({a->children[k].get(), false, 0});
        v[k] = asNumber(sc.readPlug(node, child));
    }
    return MVector(v[0], v[1], v[2]);
}

MStatus setChannel(Node& node, const char* attr, const MVector& value) {
    PlugPath path;
    if (plugOf(node, attr, path) && plugLocked(node, path)) return lockedFailure(node, path);
    return setNumbers(node, attr, {value.x, value.y, value.z});
}

MStatus channelsWritable(Node& node, std::initializer_list<const char*> attrs) {
    for (const char* attr : attrs) {
        PlugPath path;
        if (plugOf(node, attr, path) && plugLocked(node, path)) return lockedFailure(node, path);
    }
    return MStatus::kSuccess;
}

// Falls back to 0, the xyz order, when the node has no such attribute.
int rotateOrderOf(Node& node) {
    PlugPath path;
    if (!plugOf(node, "rotateOrder", path)) return 0;
    return static_cast<int>(asNumber(Scene::get().readPlug(node, path)));
}

MMatrix parentMatrixOf(const Node& node) {
    // The path ends with the node itself, so dropping the last entry leaves its ancestors.
    std::vector<Node*> path = firstPath(node);
    if (!path.empty()) path.pop_back();
    return Scene::get().inclusiveMatrix(path);
}

MMatrix worldOf(Node& node) { return Scene::get().localMatrix(node) * parentMatrixOf(node); }

MPoint worldPivotOf(Node& node) {
    const MVector rp = node.has(MFn::kJoint) ? MVector() : channel(node, "rotatePivot");
    return MPoint(rp.x, rp.y, rp.z) * worldOf(node);
}

// The bottom row is left out, which suits directions and distances but not positions.
MVector throughMatrix(const MVector& v, const MMatrix& m) {
    return MVector(v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0), v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1),
                   v.x * m(0, 2) + v.y * m(1, 2) + v.z * m(2, 2));
}

MVector scaleOf(const MMatrix& m) {
    auto row = [&](unsigned r) { return MVector(m(r, 0), m(r, 1), m(r, 2)).length(); };
    return MVector(row(0), row(1), row(2));
}

MMatrix rotationPart(const MMatrix& m) { return MQuaternion::fromMatrix(m).asMatrix(); }

MVector eulerAnglesOf(const MMatrix& rotation, int order) {
    double r[3];
    // The attribute counts orders from 0, while the enumeration keeps 0 for an invalid order and
    // starts with xyz at 1.
    MFnTransform::quaternionToEuler(MQuaternion::fromMatrix(rotation),
                                    static_cast<MTransformationMatrix::RotationOrder>(order + 1), r);
    return MVector(r[0], r[1], r[2]);
}

MStatus placeLocal(Node& node, const MMatrix& local) { return placeAtLocal(node, local); }

}  // namespace mel
}  // namespace vrqhost
