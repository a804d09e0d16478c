// Registration of one host node into one category of the registry, with its data id,
// its animated-attribute record on first sight, the instance ids of a shape's
// placements and the bind-pose record of a transform; and the walk up to the parents.
#include <MDagPath.h>
#include <MFnDagNode.h>
#include <MFnIkJoint.h>
#include <MFnTransform.h>
#include <MPlugArray.h>

#include "ChunkFrame.h"
#include "NodeCollection.h"
#include "NodeRegistry.h"
#include "animation/BindingTables.h"
#include "converters/CustomNodeTypes.h"

namespace VRQ {

// hasFn also matches the kinds a node derives from, so a base type in the list accepts its derived
// nodes; IsOneOf compares one exact type number instead.
bool HasAnyFn(const MObject& node, std::initializer_list<MFn::Type> types) {
    for (MFn::Type type : types)
        if (node.hasFn(type)) return true;
    return false;
}

bool IsOneOf(int type, std::initializer_list<MFn::Type> types) {
    for (MFn::Type t : types)
        if (t == type) return true;
    return false;
}

std::vector<MPlug> ConnectedPlugs(const MObject& node) {
    MPlugArray plugs;
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (status) fn.getConnections(plugs);
    return plugs.items();
}

// Plugs that feed this one, its incoming side only. A null plug gives an empty list, so
// FirstNode(Sources(FindPlug(...))) ends in a null object when the attribute or the connection is
// absent.
std::vector<MPlug> Sources(const MPlug& plug) {
    MPlugArray plugs;
    if (!plug.isNull()) plug.connectedTo(plugs, true, false);
    return plugs.items();
}

std::vector<MPlug> Connections(const MPlug& plug) {
    MPlugArray plugs;
    if (!plug.isNull()) plug.connectedTo(plugs, true, true);
    return plugs.items();
}

MPlug FindPlug(const MObject& node, const char* name) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (!status) return MPlug();
    const MPlug plug = fn.findPlug(MString(name), &status);
    return status ? plug : MPlug();
}

MObject FirstNode(const std::vector<MPlug>& plugs) {
    return plugs.empty() ? MObject() : plugs.front().node();
}

std::string NodeName(const MObject& node) {
    return MFnDependencyNode(node).name().str();
}

std::string PartialPathName(const MObject& dagNode) {
    MDagPath path;
    MFnDagNode(dagNode).getPath(path);
    return path.partialPathName().str();
}

// Enters the node only when no walk of it is under way; callers test the guard and return when it
// did not enter.
WalkGuard::WalkGuard(std::vector<MObject>& walking_, const MObject& node) : walking(walking_), entered(true) {
    for (const MObject& known : walking)
        if (known == node) entered = false;
    if (entered) walking.push_back(node);
}

WalkGuard::~WalkGuard() {
    // Popping the last entry is right only because guards are scoped locals that end in reverse
    // order of entry. A guard that did not enter must leave the outer walk's entry alone.
    if (entered) walking.pop_back();
}

void NodeRegistry::CustomAnimationCheck(const MObject& node) {
    // An inherited descriptor decides alone, animated or not.
    if (const InheritedNodeDesc* inherited = FindInheritedNode(node)) {
        if (inherited->IsAnimated()) AddAnimatedCustomNode(node);
        return;
    }
    if (const ExtendedNodeDesc* extended = FindExtendedNode(node))
        if (extended->IsAnimated()) AddAnimatedCustomNode(node);
}

std::optional<NodeRegistry::Category::iterator> NodeRegistry::PlaceFor(Category& category, const std::string& key) {
    const auto after = category.lower_bound(key);
    if (after != category.end() && after->first == key) return std::nullopt;
    return after;
}

int NodeRegistry::RegisterDependencyNode(const MObject& node) {
    return RegisterByName(dependencyNodes, node, nullptr);
}

// The binder runs only for a key that is new to the category, so registering a node again does not
// run it a second time, while the custom check and AssignId run on each call.
int NodeRegistry::RegisterByName(Category& category, const MObject& node, Binder binder) {
    MFnDependencyNode fn(node);
    CustomAnimationCheck(node);
    const std::string key = fn.name().str();
    if (const auto place = PlaceFor(category, key)) {
        if (binder) binder(*this, node);
        category.emplace_hint(*place, key, node);
    }
    return static_cast<int>(AssignId(key));
}

int NodeRegistry::RegisterDeformer(const MObject& node) {
    return RegisterByName(deformers, node, AddDeformerAnimAttrs);
}

int NodeRegistry::RegisterMaterial(const MObject& node) {
    return RegisterByName(materials, node, AddMaterialAnimAttrs);
}

int NodeRegistry::RegisterShape(const MObject& node) {
    // A node that is not in the DAG has no path to be keyed by.
    MStatus status;
    MFnDagNode dag(node, &status);
    if (!status) return 0;
    CustomAnimationCheck(node);
    const DagPathNames* names = PathNamesOf(node);
    const std::string key = names ? names->partial : std::string();
    if (const auto place = PlaceFor(shapes, key)) {
        AddShapeAnimAttrs(*this, node);
        shapes.emplace_hint(*place, key, node);
        const unsigned parents = dag.parentCount();
        // One instance id is asked for per parent: a shape placed under two transforms makes two
        // calls, each with that parent's full path and the same shape key. This happens only when
        // the shape is new to the category.
        for (unsigned i = 0; i < parents; ++i) {
            const DagPathNames* parent = PathNamesOf(dag.parent(i));
            AssignInstanceId(parent ? parent->full.c_str() : "", key.c_str());
        }
    }
    return static_cast<int>(AssignId(key));
}

int NodeRegistry::RegisterTransform(const MObject& node) {
    MStatus status;
    MFnTransform transform(node, &status);
    // Anything that is not a transform, and the scene root "world", gives 0 and leaves no entry;
    // RegisterParents relies on that when it is handed a shape.
    if (!status || transform.name() == "world") return 0;
    CustomAnimationCheck(node);
    const DagPathNames* names = PathNamesOf(node);
    const std::string key = names ? names->full : std::string();
    if (const auto place = PlaceFor(transforms, key)) {
        AddTransformAnimAttrs(*this, node);
        transforms.emplace_hint(*place, key, node);
    }
    // Keyed by the node's handle, not by its path, and try_emplace leaves an existing record
    // untouched, so a pose from a later registration cannot replace the first.
    const auto pose = bindPoses.try_emplace(MObjectHandle(node));
    if (pose.second) {
        BindPoseEntry& entry = pose.first->second;
        entry.node = node;
        // Only joints have this orientation; for other transforms the entry keeps the identity
        // that MQuaternion starts with.
        if (node.hasFn(MFn::kJoint)) MFnIkJoint(node).getOrientation(entry.jointOrientation);
        entry.rotateOrientation = transform.rotateOrientation(MSpace::kTransform);
        transform.getRotation(entry.rotation, MSpace::kTransform);
    }
    return static_cast<int>(AssignId(key));
}

// Registers the node itself, then climbs through every parent, so an instanced node brings in all
// its ancestor chains. A shape may be passed too: RegisterTransform turns it down and the climb
// goes on from its parents.
void NodeRegistry::RegisterParents(const MObject& node) {
    if (node.apiType() == MFn::kWorld) return;
    RegisterTransform(node);
    MStatus status;
    MFnDagNode dag(node, &status);
    if (!status) return;
    const unsigned parents = dag.parentCount();
    for (unsigned i = 0; i < parents; ++i) {
        const MObject parent = dag.parent(i);
        if (parent.apiType() != MFn::kWorld) RegisterParents(parent);
    }
}

} // namespace VRQ
