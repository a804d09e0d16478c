// The lines every geometry chunk body begins with: the shape's points, scaled for
// export, and the ids of the deformers acting on it.
#include <unordered_set>
#include <vector>

#include <MFnDagNode.h>
#include <MItDependencyGraph.h>
#include <MItGeometry.h>
#include <MObjectArray.h>
#include <MObjectHandle.h>

#include "ChunkWriter.h"
#include "HostStatus.h"
#include "NodeCollection.h"
#include "NodeRegistry.h"

namespace VRQ {

namespace {

// Host kinds that own the deformers reached through them; the last three have no
// function-set names among the kinds this exporter knows.
constexpr int kDeformerOwnerTypes[] = {MFn::kMesh,     MFn::kNurbsSurface, MFn::kLattice, MFn::kNurbsCurve,
                                       MFn::kParticle, 886,                893,           668};

bool IsDeformerOwner(const MObject& node) {
    for (int type : kDeformerOwnerTypes)
        if (node.hasFn(Fn(type))) return true;
    return false;
}

// A path from the walk's current node (first) back to the shape (last) that passes
// another geometry or owner on the way belongs to that one.
bool ReachedThroughOwner(const MObjectArray& path) {
    for (int i = static_cast<int>(path.length()) - 2; i >= 0; --i)
        if (IsDeformerOwner(path[static_cast<unsigned>(i)])) return true;
    return false;
}

struct HandleHash {
    size_t operator()(const MObjectHandle& handle) const { return handle.hashCode(); }
};

} // namespace

bool ChunkWriter::WritePoints(const MObject& shape) {
    MDagPath path;
    MFnDagNode(shape).getPath(path);
    const MFloatVector scale = WorldScale(path);
    MStatus status;
    MItGeometry points(shape, &status);
    if (Failed(status)) return false;
    const int count = points.count();
    WriteIndent();
    *this << "points " << (count < 0 ? 0 : count) << '\n';
    PushIndent();
    for (; !points.isDone(); points.next()) {
        const MPoint p = points.position(MSpace::kObject);
        // A NaN coordinate would not load again; every value writer writes it as 0.
        const float xyz[3] = {static_cast<float>(p.x) * scale.x, static_cast<float>(p.y) * scale.y,
                              static_cast<float>(p.z) * scale.z};
        IndentedLine() << NanAsZero(xyz[0]) << ' ' << NanAsZero(xyz[1]) << ' ' << NanAsZero(xyz[2]) << '\n';
    }
    PopIndent();
    return Good();
}

bool ChunkWriter::WriteDeformerQueue(const MObject& shape) {
    MStatus status;
    MItDependencyGraph walk(shape, MFn::kInvalid, MItDependencyGraph::kUpstream, MItDependencyGraph::kBreadthFirst,
                            MItDependencyGraph::kNodeLevel, &status);
    if (Failed(status)) return false;
    const NodeRegistry* registry = NodeRegistry::Instance();
    std::vector<int> ids;
    std::unordered_set<MObjectHandle, HandleHash> listed;
    for (; !walk.isDone(); walk.next()) {
        MObject node = walk.currentItem(&status);
        if (Failed(status)) return false;
        MFnDependencyNode fn(node, &status);
        if (Failed(status)) return false;
        if (!node.hasFn(MFn::kGeometryFilter)) continue;
        MObjectArray path;
        if (Failed(walk.getNodePath(path))) return false;
        if (ReachedThroughOwner(path)) continue;
        // A non-linear deformer is exported as its handle shape; without a handle there
        // is nothing to list.
        if (node.hasFn(MFn::kNonLinearDeformer)) {
            node = FirstNode(Sources(FindPlug(node, "dd")));
            if (node.isNull()) continue;
        }
        const int id = registry ? registry->IdOfNode(node) : 0;
        if (id == 0 || node.apiType() == MFn::kWeightGeometryFilter) continue;
        if (!listed.insert(MObjectHandle(node)).second) continue;
        ids.push_back(id);
    }
    *this << "\tdeformer_queue " << ids.size();
    for (int id : ids) *this << ' ' << id;
    *this << '\n';
    return true;
}

} // namespace VRQ
