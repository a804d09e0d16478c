// Registration by category and collection of the scene. Only what the built passes
// write is collected so far: transforms, shapes with their parent transforms, IK chain
// names, sets, layers and script-declared nodes by their ids. Shape history (deformers,
// shading groups), shading networks, textures and constraint targets come later.
#include <MFnCamera.h>
#include <MFnDagNode.h>
#include <MFnIkJoint.h>
#include <MFnTransform.h>
#include <MItDependencyNodes.h>

#include "ChunkFrame.h"
#include "ExportOptions.h"
#include "NodeRegistry.h"
#include "converters/CustomNodeTypes.h"

namespace VRQ {

namespace {

MFn::Type Fn(int type) {
    return static_cast<MFn::Type>(type);
}

bool HasAnyFn(const MObject& node, std::initializer_list<int> types) {
    for (int type : types)
        if (node.hasFn(Fn(type))) return true;
    return false;
}

bool IsOneOf(int type, std::initializer_list<int> types) {
    for (int t : types)
        if (t == type) return true;
    return false;
}

bool IsOrthographicCamera(const MObject& node) {
    return MFnCamera(node).isOrtho();
}

} // namespace

void NodeRegistry::CustomAnimationCheck(const MObject& node) {
    if (const InheritedNodeDesc* inherited = FindInheritedNode(node)) {
        if (inherited->IsAnimated()) AddAnimatedCustomNode(node);
        return;
    }
    if (const ExtendedNodeDesc* extended = FindExtendedNode(node))
        if (extended->IsAnimated()) AddAnimatedCustomNode(node);
}

int NodeRegistry::RegisterDependencyNode(const MObject& node) {
    MFnDependencyNode fn(node);
    CustomAnimationCheck(node);
    const std::string key = fn.name().str();
    if (!dependencyNodes.count(key)) dependencyNodes.emplace(key, node);
    return static_cast<int>(AssignId(key.c_str()));
}

int NodeRegistry::RegisterDeformer(const MObject& node) {
    MFnDependencyNode fn(node);
    CustomAnimationCheck(node);
    const std::string key = fn.name().str();
    if (!deformers.count(key)) {
        AddDeformerAnimAttrs(*this, node);
        deformers.emplace(key, node);
    }
    return static_cast<int>(AssignId(key.c_str()));
}

int NodeRegistry::RegisterMaterial(const MObject& node) {
    MFnDependencyNode fn(node);
    CustomAnimationCheck(node);
    const std::string key = fn.name().str();
    if (!materials.count(key)) {
        AddMaterialAnimAttrs(*this, node);
        materials.emplace(key, node);
    }
    return static_cast<int>(AssignId(key.c_str()));
}

int NodeRegistry::RegisterShape(const MObject& node) {
    MFnDagNode dag(node);
    CustomAnimationCheck(node);
    MDagPath path;
    dag.getPath(path);
    const std::string key = path.partialPathName().str();
    if (!shapes.count(key)) {
        AddShapeAnimAttrs(*this, node);
        shapes.emplace(key, node);
        const unsigned parents = dag.parentCount();
        for (unsigned i = 0; i < parents; ++i) {
            MFnDagNode parent(dag.parent(i));
            AssignInstanceId(parent.fullPathName().asChar(), key.c_str());
        }
    }
    return static_cast<int>(AssignId(key.c_str()));
}

int NodeRegistry::RegisterTransform(const MObject& node) {
    MStatus status;
    MFnTransform transform(node, &status);
    if (!status || transform.name() == "world") return 0;
    CustomAnimationCheck(node);
    const std::string key = transform.fullPathName().str();
    if (!transforms.count(key)) {
        AddTransformAnimAttrs(*this, node);
        transforms.emplace(key, node);
    }
    auto entry = std::make_unique<BindPoseEntry>();
    entry->node = node;
    if (node.hasFn(MFn::kJoint)) MFnIkJoint(node).getOrientation(entry->jointOrientation);
    entry->rotateOrientation = transform.rotateOrientation(MSpace::kTransform);
    transform.getRotation(entry->rotation, MSpace::kTransform);
    bindPoses.push_back(std::move(entry));
    return static_cast<int>(AssignId(key.c_str()));
}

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

// Stands in for registration with history: the shape and its parent transforms.
void NodeRegistry::RegisterShapeWithParents(const MObject& node) {
    RegisterParents(node);
    RegisterShape(node);
}

void NodeRegistry::CollectScene() {
    Clear();
    if (!CurrentOptions) return;
    const ExportOptions& o = *CurrentOptions;
    if (!o.selective) {
        for (MItDependencyNodes it(MFn::kTransform); !it.isDone(); it.next()) {
            const MObject node = it.item();
            if (HasAnyFn(node, {229, 204, 122, 148, 245})) continue;
            RegisterTransform(node);
        }
    }
    for (MItDependencyNodes it; !it.isDone(); it.next()) {
        const MObject node = it.item();
        const int type = node.apiType();
        if (IsOneOf(type, {97, 867, 296, 868, 841, 842})) {
            if (o.volumes) RegisterShapeWithParents(node);
        } else if (IsOneOf(type, {111, 113, 237, 238, 239, 240, 242, 243, 904})) {
            if (o.constraints) RegisterParents(node);
        } else if (type == MFn::kIkHandle) {
            if (o.ik) {
                RegisterParents(node);
                MFnDagNode dag(node);
                MDagPath path;
                dag.getPath(path);
                AssignId((path.partialPathName().str() + "Chain").c_str());
            }
        } else if (type == MFn::kBaseLattice || type == MFn::kLattice) {
            if (o.lattice) RegisterShapeWithParents(node);
        } else if (type == MFn::kCamera) {
            if (o.camera && !IsOrthographicCamera(node)) RegisterShapeWithParents(node);
        } else if (type == MFn::kEmitter || (type >= MFn::kAirField && type <= MFn::kVortexField) ||
                   type == MFn::kVolumeAxisField) {
            if (o.field) RegisterParents(node);
        } else if (type == MFn::kNurbsCurve) {
            if (o.nurbscurve) RegisterShapeWithParents(node);
        } else if (type == MFn::kLocator) {
            if (o.locator) RegisterShapeWithParents(node);
        } else if (type == MFn::kNurbsSurface) {
            if (o.nurbssurface) RegisterShapeWithParents(node);
        } else if (type == MFn::kMesh) {
            if (o.mesh) RegisterShapeWithParents(node);
        } else if (IsOneOf(type, {300, 301, 303, 306, 307, 308, 870})) {
            if (o.light) RegisterShapeWithParents(node);
        } else if (type == MFn::kParticle) {
            if (o.particles) RegisterShapeWithParents(node);
        } else if (type == MFn::kObjectSet || type == MFn::kDisplayLayer || type == MFn::kRenderLayer) {
            const bool wanted = type == MFn::kObjectSet ? o.sets : type == MFn::kDisplayLayer ? o.layers : o.rlayers;
            if (wanted) AssignId(MFnDependencyNode(node).name().asChar());
        } else if (const NewNodeDesc* desc = FindNewNode(node)) {
            AddUsedNewNodeType(desc);
            if (desc->GetBaseKind() == NewNodeDesc::kNone) {
                MStatus status;
                MFnDependencyNode fn(node, &status);
                if (status) AssignId(fn.name().asChar());
            } else if (desc->GetBaseKind() == NewNodeDesc::kShape) {
                RegisterShapeWithParents(node);
            }
        }
    }
}

void NodeRegistry::RegisterObject(const MObject& node) {
    // Materials (361), file textures (487) and bump nodes (32) are registered with
    // their shading networks, which are not collected yet.
    if (node.hasFn(MFn::kLambert) || node.hasFn(MFn::kFileTexture) || node.hasFn(MFn::kBump)) return;
    if (node.hasFn(MFn::kDagNode)) {
        if (node.hasFn(MFn::kConstraint)) {
            RegisterParents(node);
        } else if (node.hasFn(MFn::kTransform)) {
            RegisterTransform(node);
        } else {
            RegisterShapeWithParents(node);
        }
        return;
    }
    if (node.hasFn(MFn::kGeometryFilter)) {
        RegisterDeformer(node);
        return;
    }
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (status) AssignId(fn.name().asChar());
}

} // namespace VRQ
