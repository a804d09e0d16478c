// A shape with what its chunk and the chunks around it refer to: the deformers of its
// history, its parents, the materials of its shading groups, the inputs of the deformers
// it is connected to and, for particles, the fields and emitters acting on it; and the
// targets of a constraint.
#include <MDagPathArray.h>
#include <MFnDagNode.h>
#include <MFnSkinCluster.h>
#include <MFnWeightGeometryFilter.h>
#include <MFnWireDeformer.h>
#include <MGlobal.h>
#include <MItDependencyGraph.h>
#include <MItDependencyNodes.h>
#include <MObjectArray.h>

#include "ExportOptions.h"
#include "NodeCollection.h"
#include "NodeRegistry.h"
#include "converters/CustomNodeTypes.h"
#include "converters/NodeHandlers.h"
#include "converters/DefaultMaterial.h"

namespace VRQ {

// Works in two passes after the shape itself: the first follows the dependency graph upstream for
// deformers, the second looks at direct connections and dispatches on the kind of node found. An
// intermediate object, a shape whose walk is already under way and a null CurrentOptions each end
// the call before anything is registered.
void NodeRegistry::RegisterShapeWithHistory(const MObject& shape) {
    MFnDagNode dag(shape);
    if (dag.isIntermediateObject()) return;
    WalkGuard guard(walking, shape);
    if (!guard) return;
    if (!CurrentOptions) return;
    const ExportOptions& o = *CurrentOptions;

    RegisterShape(shape);

    // Every deformer upstream that has no id yet; a nonlinear deformer is represented
    // by the handle shape that gives it its kind.
    for (MItDependencyGraph it(shape, MFn::kInvalid, MItDependencyGraph::kUpstream, MItDependencyGraph::kBreadthFirst,
                               MItDependencyGraph::kNodeLevel);
         !it.isDone(); it.next()) {
        const MObject node = it.currentItem();
        // A node with an id is passed over, so a deformer shared by several shapes is not taken up
        // again here. The switches in o are not consulted in this pass; they apply to the
        // connection pass below.
        if (!node.hasFn(MFn::kGeometryFilter) || IdOfNode(node) != 0) continue;
        if (node.hasFn(MFn::kNonLinearDeformer)) {
            const MObject handle = FirstNode(Sources(FindPlug(node, "dd")));
            if (!handle.isNull()) RegisterDeformer(handle);
        } else {
            RegisterDeformer(node);
        }
    }

    const unsigned parents = dag.parentCount();
    for (unsigned i = 0; i < parents; ++i) RegisterParents(dag.parent(i));

    for (const MPlug& plug : ConnectedPlugs(shape)) {
        for (const MPlug& other : Connections(plug)) {
            const MObject n = other.node();
            // The first matching kind wins, so the order counts: a shading group is also a set in
            // Maya and has to be tested before the set branch. A kind whose switch is off still
            // ends the chain, so it does not fall through to the handler or NEW_NODE tests.
            if (n.hasFn(MFn::kShadingGroup)) {
                RegisterShadingGroupMaterials(n, shape);
            } else if (n.hasFn(MFn::kNonLinearDeformer)) {
                if (o.nonlinear) RegisterHandleDeformer(n);
            } else if (n.hasFn(MFn::kJiggleDeformer)) {
                if (o.jiggle) RegisterDeformer(n);
            } else if (n.hasFn(MFn::kWrapDeformer)) {
                if (o.wrap) RegisterWrapInputs(n);
            } else if (n.hasFn(MFn::kWireDeformer)) {
                if (o.wire) RegisterWireDeformer(n);
            } else if (n.hasFn(MFn::kSculptDeformer)) {
                if (o.sculpt) RegisterSculptInputs(n);
            } else if (n.hasFn(MFn::kJointCluster)) {
                if (o.jointcluster) RegisterJointClusterChain(n);
            } else if (n.hasFn(MFn::kCluster)) {
                if (o.jointcluster) RegisterClusterChain(n);
            } else if (n.hasFn(MFn::kBlendShape)) {
                if (o.blendshape) RegisterDeformer(n);
            } else if (n.hasFn(MFn::kLatticeDeformer)) {
                if (o.lattice) RegisterDeformer(n);
            } else if (n.hasFn(MFn::kSkinCluster)) {
                if (o.skinning) RegisterSkinCluster(n);
            } else if (n.hasFn(MFn::kObjectSet)) {
                // The set gets an id but enters no category; it serves as a way to the deformers
                // connected to it.
                AssignId(NodeName(n).c_str());
                RegisterSetDeformers(n);
            } else if (IsHandlerKind(n, NodeHandler::kDeformer)) {
                RegisterDeformer(n);
            } else if (const NewNodeDesc* desc = FindNewNode(n)) {
                // The type is noted whatever its base kind, while only a deformer is registered.
                AddUsedNewNodeType(desc);
                if (desc->GetBaseKind() == NewNodeDesc::kDeformer) RegisterDeformer(n);
            }
            // Stands outside the chain above, so a node is tested for this even if a branch
            // already took it. The field switch governs emitters too.
            if (shape.hasFn(MFn::kParticle) && o.field) {
                if (n.hasFn(MFn::kField)) RegisterParents(n);
                if (n.hasFn(MFn::kEmitter)) RegisterParents(n);
            }
        }
    }
}

void NodeRegistry::RegisterSkinCluster(const MObject& skin) {
    MDagPathArray influences;
    MFnSkinCluster(skin).influenceObjects(influences);
    // Each influence comes in with its whole chain of ancestors, ahead of the skin cluster that
    // refers to it.
    for (const MDagPath& path : influences.items()) RegisterParents(path.node());
    RegisterDeformer(skin);
}

// An unconnected surfaceShader gives no plugs and so neither a material nor a warning. Otherwise a
// listed built-in kind or a NEW_NODE material is registered with its network, a NEW_NODE of
// another kind only has its type noted, and any other shader gets a warning and the default
// material in its place.
void NodeRegistry::RegisterShadingGroupMaterials(const MObject& group, const MObject& shape) {
    for (const MPlug& other : Connections(FindPlug(group, "surfaceShader"))) {
        const MObject shader = other.node();
        if (HasAnyFn(shader, {MFn::kLambert, MFn::kSurfaceShader, MFn::kLayeredShader, MFn::kUseBackground, MFn::kRampShader})) {
            RegisterShadingNetwork(shader);
            continue;
        }
        if (const NewNodeDesc* desc = FindNewNode(shader)) {
            AddUsedNewNodeType(desc);
            if (desc->GetBaseKind() == NewNodeDesc::kMaterial) RegisterShadingNetwork(shader);
            continue;
        }
        MGlobal::displayWarning(MString("Shader type \"") + shader.apiTypeStr() + "\"not supported on surface \"" +
                                NodeName(shader).c_str() + "\" belonging to \"" + NodeName(shape).c_str() + "\"");
        // The default material is found by name among the lambert nodes; if none has that name,
        // nothing is registered in the shader's place.
        for (MItDependencyNodes it(MFn::kLambert); !it.isDone(); it.next()) {
            if (NodeName(it.item()) == DefaultMaterialName()) {
                RegisterShadingNetwork(it.item());
                break;
            }
        }
    }
}

// Uses the same switches as RegisterShapeWithHistory but does not follow further sets, so the
// search through sets ends one set away from the shape.
void NodeRegistry::RegisterSetDeformers(const MObject& set) {
    if (!CurrentOptions) return;
    const ExportOptions& o = *CurrentOptions;
    for (const MPlug& plug : ConnectedPlugs(set)) {
        for (const MPlug& other : Connections(plug)) {
            const MObject m = other.node();
            if (m.hasFn(MFn::kCluster)) {
                if (o.jointcluster) RegisterClusterChain(m);
            } else if (m.hasFn(MFn::kNonLinearDeformer)) {
                if (o.nonlinear) RegisterHandleDeformer(m);
            } else if (m.hasFn(MFn::kJointCluster)) {
                if (o.jointcluster) RegisterJointClusterChain(m);
            } else if (m.hasFn(MFn::kBlendShape)) {
                if (o.blendshape) RegisterDeformer(m);
            } else if (m.hasFn(MFn::kLatticeDeformer)) {
                if (o.lattice) RegisterDeformer(m);
            } else if (m.hasFn(MFn::kJiggleDeformer)) {
                if (o.jiggle) RegisterDeformer(m);
            } else if (m.hasFn(MFn::kWrapDeformer)) {
                if (o.wrap) RegisterWrapInputs(m);
            } else if (m.hasFn(MFn::kWireDeformer)) {
                if (o.wire) RegisterWireDeformer(m);
            } else if (m.hasFn(MFn::kSculptDeformer)) {
                if (o.sculpt) RegisterSculptInputs(m);
            } else if (m.hasFn(MFn::kSkinCluster)) {
                if (o.skinning) RegisterSkinCluster(m);
            }
        }
    }
}

void NodeRegistry::RegisterWireDeformer(const MObject& wire) {
    MFnWireDeformer fn(wire);
    MObjectArray affected;
    fn.getAffectedGeometry(affected);
    // Affected geometry and wire curves are registered as plain shapes, without their histories,
    // so a wire does not start a new shape walk.
    for (const MObject& geometry : affected.items()) RegisterShape(geometry);
    const unsigned wires = fn.numWires();
    for (unsigned j = 0; j < wires; ++j) {
        const MObject curve = fn.wire(j);
        if (!curve.isNull()) RegisterShape(curve);
    }
    RegisterDeformer(wire);
}

void NodeRegistry::RegisterWrapInputs(const MObject& wrap) {
    RegisterDeformer(wrap);
    std::vector<MPlug> inputs;
    for (const char* array : {"driverPoints", "basePoints"}) {
        MStatus status;
        // Physical index 0 is the first element that exists, whatever its logical index: with only
        // driverPoints[2] present, it gives that one. An empty array fails the status and leaves a
        // null plug, which yields no source in the loop below.
        const MPlug element = FindPlug(wrap, array).elementByPhysicalIndex(0, &status);
        inputs.push_back(status ? element : MPlug());
    }
    inputs.push_back(FindPlug(wrap, "geomMatrix"));
    for (const MPlug& plug : inputs) {
        const MObject source = FirstNode(Sources(plug));
        if (!source.isNull()) RegisterShape(source);
    }
}

void NodeRegistry::RegisterSculptInputs(const MObject& sculpt) {
    RegisterDeformer(sculpt);
    for (const char* name : {"sculptObjectGeometry", "startPosition"}) {
        const MObject other = FirstNode(Connections(FindPlug(sculpt, name)));
        if (!other.isNull()) RegisterShape(other);
    }
}

void NodeRegistry::RegisterHandleDeformer(const MObject& nonlinear) {
    const MObject handleShape = FirstNode(Connections(FindPlug(nonlinear, "deformerData")));
    if (!handleShape.isNull()) RegisterDeformer(handleShape);
    const MObject handle = FirstNode(Sources(FindPlug(nonlinear, "matrix")));
    if (!handle.isNull()) RegisterParents(handle);
}

void NodeRegistry::RegisterJointClusterChain(const MObject& node) {
    RegisterChain(node, MFn::kJointCluster);
}

void NodeRegistry::RegisterClusterChain(const MObject& node) {
    RegisterChain(node, MFn::kCluster);
}

// Follows clusters of one kind through their inputs. If A is fed by B and B by C, the order is A,
// B, C, each after its own driver and that driver's ancestors. The guard stops a loop back to a
// node still being walked; a node reached by two separate branches is walked twice, which adds no
// second entry to deformers.
void NodeRegistry::RegisterChain(const MObject& node, MFn::Type chainKind) {
    WalkGuard guard(walking, node);
    if (!guard) return;
    MFnWeightGeometryFilter filter(node);
    const MObject driver = FirstNode(Sources(FindPlug(node, "matrix")));
    if (!driver.isNull()) RegisterParents(driver);
    RegisterDeformer(node);
    for (const MPlug& plug : ConnectedPlugs(node))
        for (const MPlug& source : Sources(plug))
            if (source.node().hasFn(chainKind)) RegisterChain(source.node(), chainKind);
}

bool NodeRegistry::RegisterConstraintTargets(const MObject& constraint) {
    WalkGuard guard(walking, constraint);
    if (!guard) return true;
    const MPlug targets = FindPlug(constraint, "target");
    const unsigned count = targets.isNull() ? 0 : targets.numElements();
    for (unsigned m = 0; m < count; ++m) {
        const MPlug element = targets.elementByPhysicalIndex(m);
        // Array indices can have gaps, so the name has to use the logical index. With targets at 0
        // and 3, the second physical element gives the prefix "tg[3]." and its children are
        // matched as "tg[3].tpm" and "tg[3].tgm".
        const std::string prefix = "tg[" + std::to_string(element.logicalIndex()) + "].";
        const unsigned children = element.numChildren();
        for (unsigned c = 0; c < children; ++c) {
            const MPlug child = element.child(c);
            const std::string name = child.partialName(false, false, false, false, false, false).str();
            if (name == prefix + "tpm") {
                const MObject target = FirstNode(Connections(child));
                if (!target.isNull()) RegisterParents(target);
            } else if (name == prefix + "tgm") {
                const MObject geometry = FirstNode(Connections(child));
                // A geometry target takes the full shape walk, deformers and materials included,
                // where a tpm target brings in only its transform chain.
                if (!geometry.isNull()) RegisterShapeWithHistory(geometry);
            }
        }
    }
    return true;
}

} // namespace VRQ
