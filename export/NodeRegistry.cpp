/*
 * Gives scene names stable numbers and keeps the categorised nodes an export works through. Data
 * ids live in a map and are mirrored to MEL arrays as they are assigned, so scripts can look them
 * up as well. Lookups return 0 for an unknown name, which is why numbering starts at 1. One
 * registry at a time is current: constructing one installs it, and SetInstance can swap it.
 */
#include "NodeRegistry.h"

#include <MFnDagNode.h>
#include <MGlobal.h>

#include "ChunkFrame.h"
#include "Text.h"
#include "converters/CustomNodeTypes.h"

namespace VRQ {

namespace {
NodeRegistry* g_current = nullptr;
} // namespace

NodeRegistry::NodeRegistry() {
    g_current = this;
}

NodeRegistry::~NodeRegistry() {
    // Clears the pointer whichever registry it names, so a registry that was set aside must be put
    // back after this has run.
    g_current = nullptr;
}

NodeRegistry* NodeRegistry::Instance() {
    return g_current;
}

void NodeRegistry::SetInstance(NodeRegistry* registry) {
    g_current = registry;
}

void NodeRegistry::Clear() {
    usedNewNodeTypes.clear();
    usedNewNodeTypeSet.clear();
    for (Category* category :
         {&dependencyNodes, &imageTextures, &textureNodes, &materials, &shapes, &deformers, &transforms})
        category->clear();
    dataIds.clear();
    instanceIds.clear();
    pathNames.clear();
    animatedMaterials.clear();
    animatedTransforms.clear();
    animatedDeformers.clear();
    animatedShapes.clear();
    lastInstanceId = 0;
    lastDataId = 0;
    ClearAnimatedCustomNodes();
}

unsigned NodeRegistry::AssignId(const std::string& name) {
    // One search finds a known name or makes the place for a new one.
    const auto placed = dataIds.try_emplace(name, 0);
    // A known name returns its number and sends nothing to MEL. After Clear, the names a, b, a
    // give 1, 2, 1 and just two commands.
    if (!placed.second) return static_cast<unsigned>(placed.first->second);
    const int id = placed.first->second = ++lastDataId;
    // The name travels as a MEL string literal, so no character of it can change the
    // command.
    const std::string literal = MelStringLiteral(placed.first->first);
    const std::string number = std::to_string(id);
    static const char kNames[] = "$g_NNs[size($g_NNs)] = ";
    static const char kIds[] = ";\n$g_NIDS[size($g_NIDS)] = ";
    // One command appends to both arrays, so a name and its id share an index; getDataID depends
    // on that pairing.
    std::string command;
    command.reserve(sizeof kNames + literal.size() + sizeof kIds + number.size() + 2);
    command.append(kNames).append(literal).append(kIds).append(number).append(";\n");
    MGlobal::executeCommand(MString(command), false, false);
    return static_cast<unsigned>(id);
}

int NodeRegistry::IdOfName(const std::string& name) const {
    const auto found = dataIds.find(name);
    return found == dataIds.end() ? 0 : found->second;
}

const DagPathNames* NodeRegistry::PathNamesOf(const MObject& node) const {
    const MObjectHandle handle(node);
    auto known = pathNames.find(handle);
    // A cached entry is returned without asking the host again, so it can be out of date after a
    // rename until the cache is emptied. Nodes that are not in the DAG give null.
    if (known != pathNames.end()) return &known->second;
    MFnDagNode dag;
    if (!dag.setObject(node)) return nullptr;
    MDagPath path;
    if (!dag.getPath(path)) return nullptr;
    return &pathNames.emplace(handle, DagPathNames{path.fullPathName().str(), path.partialPathName().str()})
                .first->second;
}

int NodeRegistry::IdOfNode(const MObject& node) const {
    if (const DagPathNames* names = PathNamesOf(node)) {
        // Transforms are looked up by full path and other DAG nodes by partial path, so
        // registration has to use the same form. If that finds nothing, the plain node name is
        // tried below.
        const int id = IdOfName(node.hasFn(MFn::kTransform) ? names->full : names->partial);
        if (id != 0) return id;
    }
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (!status) return 0;
    return IdOfName(fn.name().str());
}

void NodeRegistry::RemoveId(const char* name) {
    // The counter is not turned back, so a removed name that is assigned again gets a new number.
    if (name) dataIds.erase(name);
}

int NodeRegistry::AssignInstanceId(const char* parentPath, const char* shapeName) {
    // Null texts count as empty ones. Instance ids have their own counter, apart from the data
    // ids, and the same shape under two parents gets two numbers.
    auto placed = instanceIds.emplace(std::make_pair(parentPath ? parentPath : "", shapeName ? shapeName : ""), 0);
    if (placed.second) placed.first->second = ++lastInstanceId;
    return placed.first->second;
}

int NodeRegistry::InstanceIdOf(const char* parentPath, const char* shapeName) const {
    const auto found = instanceIds.find(std::make_pair(parentPath ? parentPath : "", shapeName ? shapeName : ""));
    return found == instanceIds.end() ? 0 : found->second;
}

MObject NodeRegistry::FindTransform(const std::string& fullPathName) const {
    const auto found = transforms.find(fullPathName);
    return found == transforms.end() ? MObject() : found->second;
}

bool NodeRegistry::CopyOut(const Category& category, MObjectArray& out) {
    for (const auto& entry : category) out.append(entry.second);
    // Entries are appended, and the result reflects the whole array, so out should be empty on
    // entry if true is to mean that the category had nodes.
    return out.length() != 0;
}

std::vector<AnimatedNode>& NodeRegistry::CopyOut(const AnimatedList& list, std::vector<AnimatedNode>& out) {
    out.assign(list.begin(), list.end());
    return out;
}

const BindPoseEntry* NodeRegistry::FindBindPoseEntry(const MObject& node) const {
    const auto found = bindPoses.find(MObjectHandle(node));
    return found == bindPoses.end() ? nullptr : &found->second;
}

void NodeRegistry::AddUsedNewNodeType(const NewNodeDesc* desc) {
    // The set filters repeats, while the vector keeps the order of first use.
    if (usedNewNodeTypeSet.insert(desc).second) usedNewNodeTypes.push_back(desc);
}

} // namespace VRQ
