#pragma once
// What one export writes: the chosen host nodes by category, the data id of every
// exported name (mirrored into the host MEL arrays $g_NNs and $g_NIDS), the instance ids
// of shape placements and the bind-pose records of transforms.
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>

#include <MObject.h>
#include <MObjectArray.h>
#include <MObjectHandle.h>
#include <MQuaternion.h>
#include <MString.h>

#include "animation/AnimatedNode.h"

namespace VRQ {

struct NewNodeDesc;

struct BindPoseEntry {
    MObject node;
    MQuaternion jointOrientation;
    MQuaternion rotateOrientation;
    MQuaternion rotation;
};

// The path names of a DAG node's first path.
struct DagPathNames {
    std::string full;
    std::string partial;
};

class NodeRegistry {
public:
    NodeRegistry();
    ~NodeRegistry();
    NodeRegistry(const NodeRegistry&) = delete;
    NodeRegistry& operator=(const NodeRegistry&) = delete;

    // The registry made last; null when there is none.
    static NodeRegistry* Instance();
    // Makes another registry current again (an entry point putting back what it found).
    static void SetInstance(NodeRegistry* registry);

    void Clear();
    unsigned AssignId(const char* name) { return name ? AssignId(std::string(name)) : 0; }
    unsigned AssignId(const std::string& name);
    int IdOfName(const char* name) const { return name ? IdOfName(std::string(name)) : 0; }
    int IdOfName(const std::string& name) const;
    int IdOfNode(const MObject& node) const;
    void RemoveId(const char* name);
    // A DAG node's path names, null for a node outside the DAG. Names do not change while an
    // exporter command runs, so each command asks the host once per node; every command
    // starts with ForgetPathNames.
    const DagPathNames* PathNamesOf(const MObject& node) const;
    void ForgetPathNames() { pathNames.clear(); }
    int AssignInstanceId(const char* parentPath, const char* shapeName);
    int InstanceIdOf(const char* parentPath, const char* shapeName) const;

    bool GetDependencyNodes(MObjectArray& out) const { return CopyOut(dependencyNodes, out); }
    bool GetImageTextures(MObjectArray& out) const { return CopyOut(imageTextures, out); }
    bool GetTextureNodes(MObjectArray& out) const { return CopyOut(textureNodes, out); }
    bool GetMaterials(MObjectArray& out) const { return CopyOut(materials, out); }
    bool GetShapes(MObjectArray& out) const { return CopyOut(shapes, out); }
    bool GetDeformers(MObjectArray& out) const { return CopyOut(deformers, out); }
    bool GetTransforms(MObjectArray& out) const { return CopyOut(transforms, out); }
    // The transform registered under that full path name, or a null object.
    MObject FindTransform(const std::string& fullPathName) const;

    std::vector<AnimatedNode>& GetAnimatedMaterials(std::vector<AnimatedNode>& out) const {
        return CopyOut(animatedMaterials, out);
    }
    std::vector<AnimatedNode>& GetAnimatedTransforms(std::vector<AnimatedNode>& out) const {
        return CopyOut(animatedTransforms, out);
    }
    std::vector<AnimatedNode>& GetAnimatedDeformers(std::vector<AnimatedNode>& out) const {
        return CopyOut(animatedDeformers, out);
    }
    std::vector<AnimatedNode>& GetAnimatedShapes(std::vector<AnimatedNode>& out) const {
        return CopyOut(animatedShapes, out);
    }
    void AppendAnimatedMaterial(AnimatedNode&& node) { animatedMaterials.push_back(std::move(node)); }
    void AppendAnimatedTransform(AnimatedNode&& node) { animatedTransforms.push_back(std::move(node)); }
    void AppendAnimatedDeformer(AnimatedNode&& node) { animatedDeformers.push_back(std::move(node)); }
    void AppendAnimatedShape(AnimatedNode&& node) { animatedShapes.push_back(std::move(node)); }

    const BindPoseEntry* FindBindPoseEntry(const MObject& node) const;

    // Script-declared NEW_NODE types that collected nodes use, in the order first met.
    void AddUsedNewNodeType(const NewNodeDesc* desc);
    const std::vector<const NewNodeDesc*>& UsedNewNodeTypes() const { return usedNewNodeTypes; }

    // Registration by category.
    int RegisterDependencyNode(const MObject& node);
    int RegisterDeformer(const MObject& node);
    int RegisterMaterial(const MObject& node);
    int RegisterShape(const MObject& node);
    int RegisterTransform(const MObject& node);
    void RegisterParents(const MObject& node);

    // Materials with the textures, texture nodes and placements they use.
    void RegisterShadingNetwork(const MObject& material);
    int RegisterImageTexture(const MObject& texture);
    int RegisterTextureNode(const MObject& node);
    int RegisterPlugTexture(const MObject& node, const MString& plugName);
    void RegisterUpstream(const MObject& node);

    // Shapes with their deformer history, parents and shading groups; deformers,
    // handles and constraint targets with their inputs.
    void RegisterShapeWithHistory(const MObject& shape);
    void RegisterWireDeformer(const MObject& wire);
    void RegisterWrapInputs(const MObject& wrap);
    void RegisterSculptInputs(const MObject& sculpt);
    void RegisterHandleDeformer(const MObject& nonlinear);
    void RegisterJointClusterChain(const MObject& node);
    void RegisterClusterChain(const MObject& node);
    bool RegisterConstraintTargets(const MObject& constraint);

    // Collection: the whole scene, or one chosen node and what belongs with it.
    void CollectScene();
    void RegisterObject(const MObject& node);

private:
    using Category = std::map<std::string, MObject>;
    static bool CopyOut(const Category& category, MObjectArray& out);
    // Where a key the category does not hold yet goes (the binders never change a
    // category, so the place stays good until the insertion); none when it holds the key.
    static std::optional<Category::iterator> PlaceFor(Category& category, const std::string& key);
    // Records are large and one per registered node: a deque grows without moving them.
    using AnimatedList = std::deque<AnimatedNode>;
    static std::vector<AnimatedNode>& CopyOut(const AnimatedList& list, std::vector<AnimatedNode>& out);
    using Binder = void (*)(NodeRegistry&, const MObject&);
    // The common steps of the categories keyed by the dependency-node name.
    int RegisterByName(Category& category, const MObject& node, Binder binder);
    void CustomAnimationCheck(const MObject& node);
    void RegisterChain(const MObject& node, MFn::Type chainKind);
    void RegisterSkinCluster(const MObject& skin);
    void RegisterShadingGroupMaterials(const MObject& group, const MObject& shape);
    void RegisterSetDeformers(const MObject& set);
    void RegisterParticleFields(const MObject& particle);
    void RegisterCollected(const MObject& node);
    void RegisterIkHandle(const MObject& handle);

    // Nodes whose walk is under way, so that a connection cycle back to one of them
    // ends there instead of recursing without end.
    std::vector<MObject> walking;

    struct HandleHash {
        size_t operator()(const MObjectHandle& handle) const { return handle.hashCode(); }
    };

    // The state of each transform at its first registration: only that record is ever
    // looked up, so later registrations read nothing for it.
    std::unordered_map<MObjectHandle, BindPoseEntry, HandleHash> bindPoses;
    std::vector<const NewNodeDesc*> usedNewNodeTypes; // in the order first used
    std::unordered_set<const NewNodeDesc*> usedNewNodeTypeSet;
    Category dependencyNodes, imageTextures, textureNodes, materials, shapes, deformers, transforms;
    std::unordered_map<std::string, int> dataIds;  // looked up only, by names as long as paths
    // Instance ids by placement: the parent's full path, then the shape's name.
    using Placement = std::pair<std::string, std::string>;
    struct PlacementHash {
        size_t operator()(const Placement& placement) const {
            const size_t parent = std::hash<std::string>()(placement.first);
            return parent ^ (std::hash<std::string>()(placement.second) + 0x9e3779b97f4a7c15ULL + (parent << 6) + (parent >> 2));
        }
    };
    std::unordered_map<Placement, int, PlacementHash> instanceIds;
    AnimatedList animatedMaterials, animatedTransforms, animatedDeformers, animatedShapes;
    mutable std::unordered_map<MObjectHandle, DagPathNames, HandleHash> pathNames;
    int lastInstanceId = 0;
    int lastDataId = 0;
};

} // namespace VRQ
