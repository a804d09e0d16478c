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

MBoundingBox MFnDagNode::boundingBox(MStatus* status) const {
    Node* n = object_.vrqNode().get();
    if (!n || !n->alive) return vrqReport(status, MStatus(MStatus::kFailure, "No node attached")), MBoundingBox();
    vrqReport(status, MStatus::kSuccess);
    // A shape's box holds its points, a transform's its children's boxes in its space; the
    // scene keeps each while the values it came from hold.
    const vrqhost::DagCache& box = Scene::get().boundingBox(*n);
    if (box.boxEmpty) return MBoundingBox();
    return MBoundingBox(MPoint(box.boxMin[0], box.boxMin[1], box.boxMin[2]), MPoint(box.boxMax[0], box.boxMax[1], box.boxMax[2]));
}
