// Collection: the whole scene by host type under the category options, or one chosen
// node with what belongs to it. Both only choose the registration; the registrations do
// the rest.
#include "NodeCollection.h"

#include <MFnCamera.h>
#include <MFnDagNode.h>
#include <MFnIkHandle.h>
#include <MItDependencyNodes.h>

#include "ExportOptions.h"
#include "NodeRegistry.h"
#include "converters/CustomNodeTypes.h"
#include "converters/NodeHandlers.h"
#include "converters/SceneFreeze.h"

namespace VRQ {

// Looks at what feeds each connected plug of the particle and registers the parents of those
// sources that are fields. The field option is not tested, so fields driving an exported particle
// are registered even when that category is off.
void NodeRegistry::RegisterParticleFields(const MObject& particle) {
    for (const MPlug& plug : ConnectedPlugs(particle))
        for (const MPlug& source : Sources(plug))
            if (source.node().hasFn(MFn::kField)) RegisterParents(source.node());
}

// The node walk's last row: a node of a script-declared NEW_NODE type.
void NodeRegistry::RegisterCollected(const MObject& node) {
    // The type is recorded as used whatever its base kind. A node of kind kNone then gets an id
    // under its name, a kShape node is registered with its history, and other kinds, such as
    // kDeformer, get nothing further here.
    const NewNodeDesc* desc = FindNewNode(node);
    if (!desc) return;
    AddUsedNewNodeType(desc);
    if (desc->GetBaseKind() == NewNodeDesc::kNone) {
        MStatus status;
        MFnDependencyNode fn(node, &status);
        if (status) AssignId(fn.name().asChar());
    } else if (desc->GetBaseKind() == NewNodeDesc::kShape) {
        RegisterShapeWithHistory(node);
    }
}

// The handle, its chain, and the chain's joints: the chunk names them, and nothing else
// need export a joint an IK chain alone drives.
void NodeRegistry::RegisterIkHandle(const MObject& handle) {
    RegisterParents(handle);
    // The chain has no node name of its own in this scheme, so its id is kept under a derived one:
    // a handle with partial path ikHandle1 gives ikHandle1Chain. This happens before the effector
    // is looked up, so the id exists even if one of the lookups below fails.
    AssignId((PartialPathName(handle) + "Chain").c_str());
    MStatus status;
    const MFnIkHandle fn(handle, &status);
    if (!status) return;
    MDagPath effector, end;
    if (!fn.getEffector(effector) || !FindEndJoint(effector, end)) return;
    // The end joint's parents run up through the start joint.
    RegisterParents(end.node());
}

// Starts from an empty registry, and without options leaves it empty. Transforms are walked first,
// then all nodes are sorted by type.
void NodeRegistry::CollectScene() {
    Clear();
    if (!CurrentOptions) return;
    const ExportOptions& o = *CurrentOptions;
    // In selective mode this walk is left out, so a transform that nothing in the second walk
    // registers stays out of the export.
    if (!o.selective) {
        for (MItDependencyNodes it(MFn::kTransform); !it.isDone(); it.next()) {
            const MObject node = it.item();
            if (HasAnyFn(node, {MFn::kPluginManipContainer, MFn::kManipulator2D, MFn::kManipulator3D,
                                MFn::kManipContainer, MFn::kWorld}))
                continue;
            RegisterTransform(node);
        }
    }
    for (MItDependencyNodes it; !it.isDone(); it.next()) {
        const MObject node = it.item();
        // The chain compares exact types and the first match takes the node. A category that is
        // switched off still takes its nodes: with mesh off, a mesh is dropped here and does not
        // fall through to the handler or script-declared branches.
        const int type = node.apiType();
        if (IsOneOf(type, {MFn::kConeVolume, MFn::kVolumeCone, MFn::kSphereVolume, MFn::kVolumeSphere,
                           MFn::kBoxVolume, MFn::kVolumeBox})) {
            if (o.volumes) RegisterShapeWithHistory(node);
        } else if (IsOneOf(type, {MFn::kAimConstraint, MFn::kGeometryConstraint, MFn::kNormalConstraint,
                                   MFn::kOrientConstraint, MFn::kPointConstraint, MFn::kParentConstraint,
                                   MFn::kPoleVectorConstraint, MFn::kScaleConstraint, MFn::kTangentConstraint,
                                   MFn::kConstraint})) {
            if (o.constraints) {
                RegisterParents(node);
                RegisterConstraintTargets(node);
            }
        } else if (type == MFn::kIkHandle) {
            if (o.ik) RegisterIkHandle(node);
        } else if (type == MFn::kBaseLattice || type == MFn::kLattice) {
            if (o.lattice) RegisterShapeWithHistory(node);
        } else if (type == MFn::kCamera) {
            // Orthographic cameras are left out, which covers the scene's standard top, front and
            // side views.
            if (o.camera && !MFnCamera(node).isOrtho()) RegisterShapeWithHistory(node);
        } else if (type == MFn::kEmitter || (type >= MFn::kAirField && type <= MFn::kVortexField) ||
                   type == MFn::kVolumeAxisField) {
            // Emitters share the field option. The range test relies on the field types being
            // numbered in one run from kAirField to kVortexField; kVolumeAxisField is tested
            // separately.
            if (o.field) RegisterParents(node);
        } else if (type == MFn::kNurbsCurve) {
            if (o.nurbscurve) RegisterShapeWithHistory(node);
        } else if (type == MFn::kLocator) {
            if (o.locator) RegisterShapeWithHistory(node);
        } else if (type == MFn::kNurbsSurface) {
            if (o.nurbssurface) RegisterShapeWithHistory(node);
        } else if (type == MFn::kMesh) {
            if (o.mesh) RegisterShapeWithHistory(node);
        } else if (IsOneOf(type, {MFn::kLight, MFn::kAmbientLight, MFn::kAreaLight, MFn::kDirectionalLight,
                                  MFn::kPointLight, MFn::kSpotLight, MFn::kVolumeLight})) {
            if (o.light) RegisterShapeWithHistory(node);
        } else if (type == MFn::kParticle) {
            if (o.particles) {
                RegisterShapeWithHistory(node);
                RegisterParticleFields(node);
            }
        } else if (type == MFn::kObjectSet || type == MFn::kDisplayLayer || type == MFn::kRenderLayer) {
            const bool wanted = type == MFn::kObjectSet ? o.sets : type == MFn::kDisplayLayer ? o.layers : o.rlayers;
            // Sets and layers are not DAG nodes and have no path, so their id goes under the node
            // name.
            if (wanted) AssignId(NodeName(node).c_str());
        } else if (IsHandlerKind(node, NodeHandler::kShape) || IsHandlerKind(node, NodeHandler::kShapeToo)) {
            RegisterShapeWithHistory(node);
        } else {
            RegisterCollected(node);
        }
    }
}

// Registers one chosen node without consulting the category options. The tests use hasFn, which
// also accepts derived types, so a Phong material enters through kLambert.
void NodeRegistry::RegisterObject(const MObject& node) {
    if (node.hasFn(MFn::kLambert)) {
        RegisterShadingNetwork(node);
    } else if (node.hasFn(MFn::kDagNode)) {
        // Must come before the transform test: constraints derive from transform in the host, and
        // would otherwise be registered without their targets.
        if (node.hasFn(MFn::kConstraint)) {
            RegisterParents(node);
            RegisterConstraintTargets(node);
        } else if (node.hasFn(MFn::kTransform)) {
            RegisterTransform(node);
        } else {
            RegisterShapeWithHistory(node);
        }
    } else if (node.hasFn(MFn::kFileTexture)) {
        RegisterImageTexture(node);
    } else if (node.hasFn(MFn::kBump)) {
        RegisterTextureNode(node);
    } else if (node.hasFn(MFn::kGeometryFilter)) {
        RegisterDeformer(node);
    } else {
        // Whatever no branch above recognises gets just an id under its node name.
        MStatus status;
        MFnDependencyNode fn(node, &status);
        if (status) AssignId(fn.name().asChar());
    }
}

} // namespace VRQ
