#include "StillTransforms.h"

#include <vector>

#include <MFnDagNode.h>
#include <MPlug.h>
#include <MPlugArray.h>

#include "ExportOptions.h"
#include "TransformSample.h"

namespace VRQ {

namespace {

// A transform other than a joint that no connection feeds.
bool Undriven(const MObject& node) {
    if (!node.hasFn(MFn::kTransform) || node.hasFn(MFn::kJoint)) return false;
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (!status) return false;
    MPlugArray connected;
    fn.getConnections(connected);  // a node without connections answers "not found"
    for (unsigned i = 0; i < connected.length(); ++i)
        if (connected[i].isDestination()) return false;
    return true;
}

// The only parent of a DAG node; false at the top (the world) or for several parents.
bool OnlyParent(const MObject& node, MObject& parent, bool& top) {
    MStatus status;
    MFnDagNode fn(node, &status);
    if (!status) return false;
    const unsigned count = fn.parentCount(&status);
    if (!status || count > 1) return false;
    top = count == 0;
    if (top) return true;
    parent = fn.parent(0, &status);
    if (!status) return false;
    top = parent.hasFn(MFn::kWorld);
    return true;
}

} // namespace

bool StillTransforms::IsStill(const MObject& transform) {
    if (!Undriven(transform)) return false;
    bool inherits = true;
    if (!CurrentOptions->compact) {
        MStatus status;
        const MPlug plug = MFnDependencyNode(transform).findPlug("inheritsTransform", &status);
        if (!status || !plug.getValue(inherits)) return false;
    }
    return !SampleReadsMatrices(inherits) || AncestorsStill(transform);
}

// Walks up to the first ancestor already known (or the top), then records the answer for
// every ancestor passed, so a whole hierarchy is walked once.
bool StillTransforms::AncestorsStill(const MObject& transform) {
    std::vector<MObjectHandle> passed;
    bool still = true;
    for (MObject at = transform;;) {
        MObject parent;
        bool top = false;
        if (!OnlyParent(at, parent, top)) {
            still = false;
            break;
        }
        if (top) break;
        const auto known = stillFromAbove.find(MObjectHandle(parent));
        if (known != stillFromAbove.end()) {
            still = known->second;
            break;
        }
        passed.emplace_back(parent);
        if (!Undriven(parent)) {
            still = false;
            break;
        }
        at = parent;
    }
    for (const MObjectHandle& ancestor : passed) stillFromAbove.emplace(ancestor, still);
    return still;
}

} // namespace VRQ
