// Bounding boxes, and the box of a DAG node in its own space.
#include <algorithm>

#include "../core/Core.h"
#include "MBoundingBox.h"
#include "MFnDagNode.h"

using vrqhost::Node;
using vrqhost::Scene;

MBoundingBox::MBoundingBox(const MPoint& corner1, const MPoint& corner2) {
    expand(corner1);
    expand(corner2);
}

void MBoundingBox::expand(const MPoint& p) {
    if (empty_) {
        min_ = max_ = MPoint(p.x, p.y, p.z);
        empty_ = false;
        return;
    }
    min_ = MPoint(std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z));
    max_ = MPoint(std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z));
}

void MBoundingBox::expand(const MBoundingBox& box) {
    if (box.empty_) return;
    expand(box.min_);
    expand(box.max_);
}

void MBoundingBox::transformUsing(const MMatrix& matrix) {
    if (empty_) return;
    const MPoint lo = min_, hi = max_;
    clear();
    for (int corner = 0; corner < 8; ++corner)
        expand(MPoint(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z) * matrix);
}

namespace {

// A shape: its points. A transform or the world: each child's box in this node's space.
// The depth bound keeps a broken hierarchy from recursing without end.
MBoundingBox boxOf(Node& n, int depth) {
    MBoundingBox box;
    if (depth > 1000) return box;
    Scene& scene = Scene::get();
    if (n.has(MFn::kShape)) {
        if (n.has(MFn::kGeometry)) {
            const std::vector<double> points = scene.geometryPoints(n);
            for (size_t i = 0; i + 2 < points.size(); i += 3) box.expand(MPoint(points[i], points[i + 1], points[i + 2]));
        }
        return box;
    }
    for (Node* child : n.children) {
        if (!child->alive) continue;
        MBoundingBox inner = boxOf(*child, depth + 1);
        if (child->has(MFn::kTransform)) inner.transformUsing(scene.localMatrix(*child));
        box.expand(inner);
    }
    return box;
}

}  // namespace

MBoundingBox MFnDagNode::boundingBox(MStatus* status) const {
    Node* n = object_.vrqNode().get();
    if (!n || !n->alive) return vrqReport(status, MStatus(MStatus::kFailure, "No node attached")), MBoundingBox();
    vrqReport(status, MStatus::kSuccess);
    return boxOf(*n, 0);
}
