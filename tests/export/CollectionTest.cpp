// Registration by category and the collection of whole scenes: first-sight records,
// refusals, parents along every path, script-declared types, and exports of collected
// scenes that the format library loads.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <sstream>

#include <MItDependencyNodes.h>

#include "CollectionFixture.h"
#include "VRQ/VRQ.h"
#include "vrqhost/Host.h"
#include "vrqhost/WorkCounts.h"
#include "converters/CustomNodeTypes.h"

using VRQ::NodeRegistry;

namespace {

// These tests call the registry's methods for single categories, then collect whole scenes, and in
// one case export and reload them. An id of 0 stands for a refusal throughout, since real ids
// start at 1. Some tests compare host work counters instead of names, to hold the cost of
// registration as well as its result.
class CollectionByCategoryTest : public CollectionTest {};

TEST_F(CollectionByCategoryTest, RegisteringAgainChangesNothingButTheBindPoses) {
    mel("createNode transform -n t; createNode skinCluster -n skin1; createNode blinn -n m1;");
    EXPECT_EQ(R().RegisterDeformer(Node("skin1")), 1);
    EXPECT_EQ(R().RegisterDeformer(Node("skin1")), 1);
    EXPECT_EQ(R().RegisterMaterial(Node("m1")), 2);
    EXPECT_EQ(R().RegisterMaterial(Node("m1")), 2);
    // The node keeps id 2 and still joins the second category, as the check on the dependency
    // nodes below shows. Ids belong to names, and membership of a category is kept apart from
    // them.
    EXPECT_EQ(R().RegisterDependencyNode(Node("m1")), 2);  // one id per name, whatever the category
    mel("setAttr t.rotateX 30");
    EXPECT_EQ(R().RegisterTransform(Node("t")), 3);
    mel("setAttr t.rotateX 60");
    EXPECT_EQ(R().RegisterTransform(Node("t")), 3);
    EXPECT_EQ(IdOrder(), (Names{"skin1", "m1", "|t"}));
    std::vector<VRQ::AnimatedNode> animated;
    EXPECT_EQ(R().GetAnimatedDeformers(animated).size(), 1u);
    EXPECT_EQ(R().GetAnimatedMaterials(animated).size(), 1u);
    EXPECT_EQ(R().GetAnimatedTransforms(animated).size(), 1u);
    EXPECT_EQ(Keys(&NodeRegistry::GetDependencyNodes), Names{"m1"});
    const VRQ::BindPoseEntry* pose = R().FindBindPoseEntry(Node("t"));
    ASSERT_NE(pose, nullptr);
    // A turn of 30 degrees about x has the quaternion x = sin 15, about 0.259. Had the second call
    // taken the pose again at 60 degrees, x would be sin 30, which is 0.5.
    EXPECT_NEAR(pose->rotation.x, std::sin(15.0 * 3.14159265358979 / 180.0), 1e-6);  // the first registration's
}

// The host work of one registration, summed over the counters that grow with it.
std::uint64_t HostWork() {
    // The node counters are read through a reference and the DAG counters through a copy made
    // here. Nothing is reset, so one total means nothing alone: callers take it before and after
    // and use the difference.
    const vrqhost::WorkCounts& w = vrqhost::workCounts();
    const vrqhost::DagWork dag = vrqhost::dagWork();
    return w.plugReads + w.nameLookups + w.inputLookups + w.listSteps + dag.pathSteps + dag.pathLinks;
}

TEST_F(CollectionByCategoryTest, ATransformRegisteredAgainAsksTheHostNothing) {
    mel("createNode transform -n t; createNode joint -n j; setAttr j.rotateZ 45;");
    // The joint is tried as well as the plain transform because its record also holds a joint
    // orientation, which must not be read again either.
    for (const char* name : {"t", "j"}) {
        const int id = R().RegisterTransform(Node(name));
        const std::uint64_t before = HostWork();
        // The lookup by Node falls between the two readings too, so the equality below holds only
        // if neither it nor the repeated registration moves a counter in the sum.
        EXPECT_EQ(R().RegisterTransform(Node(name)), id);
        EXPECT_EQ(HostWork(), before) << name;
    }
}

// Each transform is registered twice (once as a transform, once as its locator's parent).
TEST_F(CollectionByCategoryTest, CollectingFourTimesTheTransformsAsksTheHostFourTimesAsMuch) {
    UseOptions("-selective=0");
    // Each run starts from an empty scene and leaves it to CollectScene to clear what the registry
    // holds from the run before.
    auto workPerTransform = [&](int count) {
        vrqhost::resetScene();
        mel("for ($i = 0; $i < " + std::to_string(count) + "; $i++) { string $t = `createNode transform -n (\"t\" + $i)`;"
            " createNode locator -n (\"t\" + $i + \"Shape\") -p $t; }");
        // Read after the scene is built, so that creating the nodes is not charged to the
        // collection.
        const std::uint64_t before = HostWork();
        R().CollectScene();
        MObjectArray transforms;
        R().GetTransforms(transforms);
        // Confirms that the run collected the whole scene; a collection that stopped early would
        // look cheap and pass the comparison below.
        EXPECT_EQ(transforms.length(), static_cast<unsigned>(count));
        return static_cast<double>(HostWork() - before) / count;
    };
    const double small = workPerTransform(250), large = workPerTransform(1000);
    // Without this, counters that never moved would give 0 for both sizes and satisfy the bound.
    EXPECT_GT(small, 0.0);
    // Work that grows in step with the scene gives the same figure per transform at 250 and at
    // 1000. A search through all earlier transforms would make it grow up to four times, far
    // beyond the five percent allowed.
    EXPECT_LE(large, 1.05 * small);
}

TEST_F(CollectionByCategoryTest, RefusedNodesLeaveTheRegistryUnchanged) {
    mel("createNode transform -n t; createNode locator -n locShape -p t; createNode objectSet -n s;");
    // The parent of a top-level transform is the world node, which is part of the DAG but must not
    // be exported.
    const MObject world = MFnDagNode(Node("t")).parent(0);
    ASSERT_EQ(world.apiType(), MFn::kWorld);
    EXPECT_EQ(R().RegisterTransform(world), 0);
    EXPECT_EQ(R().RegisterTransform(Node("locShape")), 0);
    EXPECT_EQ(R().RegisterTransform(Node("s")), 0);
    // A node outside the DAG has no path to key a shape by.
    EXPECT_EQ(R().RegisterShape(Node("s")), 0);
    // The world has nothing above it, so the climb has to end without registering the world
    // itself.
    R().RegisterParents(world);
    EXPECT_EQ(IdOrder(), Names{});
    MObjectArray any;
    EXPECT_FALSE(R().GetShapes(any));
    EXPECT_FALSE(R().GetTransforms(any));
}

TEST_F(CollectionByCategoryTest, ParentsAreRegisteredAlongEveryPath) {
    mel("createNode transform -n top; createNode transform -n left -p top; createNode transform -n right -p top;"
        "createNode locator -n eyeShape -p left; parent -add eyeShape right;");
    // The shape is reached through top|left and top|right. The first path gives left and then top;
    // the second adds only right, because top is already known.
    R().RegisterParents(Node("left|eyeShape"));
    EXPECT_EQ(IdOrder(), (Names{"|top|left", "|top", "|top|right"}));
    // Only what lies above the node is registered; a caller that wants the shape as well has to
    // register it separately.
    EXPECT_EQ(R().IdOfName("left|eyeShape"), 0);
    // A top-level transform registers only itself.
    mel("createNode transform -n lone");
    R().RegisterParents(Node("lone"));
    EXPECT_EQ(IdOrder(), (Names{"|top|left", "|top", "|top|right", "|lone"}));
}

TEST_F(CollectionByCategoryTest, DeclaredTypesJoinWhereTheWalksReachThem) {
    // Host types stand for script-declared kinds: a material behind a shading group, a
    // deformer fed by a mesh, a node of no category and a shape.
    mel("createNode transform -n t; createNode mesh -n mShape -p t; createNode shadingEngine -n sg;"
        "createNode network -n toon; createNode geometryFilter -n squish; createNode place2dTexture -n note;"
        "createNode transform -n h; createNode bendHandle -n customShape -p h;"
        "connectAttr toon.message sg.surfaceShader; connectAttr mShape.instObjGroups[0] sg.dagSetMembers;"
        "connectAttr mShape.outGeometry squish.input[0].inputGeometry;");
    // The descriptors are kept as references because the last check compares their addresses, not
    // their contents.
    const VRQ::NewNodeDesc& material = DeclareNewType("network", "TOON", VRQ::NewNodeDesc::kMaterial);
    const VRQ::NewNodeDesc& deformer = DeclareNewType("geometryFilter", "SQUISH", VRQ::NewNodeDesc::kDeformer);
    const VRQ::NewNodeDesc& none = DeclareNewType("place2dTexture", "NOTE", VRQ::NewNodeDesc::kNone);
    const VRQ::NewNodeDesc& shape = DeclareNewType("bendHandle", "CUSTOM_SHAPE", VRQ::NewNodeDesc::kShape);
    std::ostringstream captured;
    // The error stream is redirected only around the collection and restored before the checks,
    // since the local buffer is gone once the test returns.
    std::streambuf* old = std::cerr.rdbuf(captured.rdbuf());
    Collect("-selective=1");
    std::cerr.rdbuf(old);
    EXPECT_EQ(captured.str(), "Unsupported surface shader type : kDependencyNode\n");
    // The declared material has no material function set: the shading network refuses it.
    EXPECT_EQ(IdOrder(), (Names{"mShape", "|t", "squish", "note", "customShape", "|h"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetDeformers), Names{"squish"});
    EXPECT_EQ(Keys(&NodeRegistry::GetShapes), (Names{"customShape", "mShape"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetMaterials), Names{});
    // The material type counts as used although toon was refused and has no id, so this list
    // cannot be worked out from the registered nodes.
    EXPECT_EQ(R().UsedNewNodeTypes(), (std::vector<const VRQ::NewNodeDesc*>{&material, &deformer, &none, &shape}));
}

// Every kind the Parts collect, with locators whose chunks the exporter writes.
const char* const kRig =
    "createNode joint -n hips; createNode joint -n head -p hips;"
    "createNode transform -n rig; createNode transform -n char -p rig; createNode mesh -n charShape -p char;"
    "createNode skinCluster -n skin1; connectAttr hips.worldMatrix[0] skin1.matrix[0];"
    "connectAttr head.worldMatrix[0] skin1.matrix[1]; connectAttr skin1.outputGeometry[0] charShape.inGeometry;"
    "createNode shadingEngine -n skinSG; createNode blinn -n skinMat; createNode file -n colourTex;"
    "connectAttr colourTex.outColor skinMat.color; connectAttr skinMat.outColor skinSG.surfaceShader;"
    "connectAttr charShape.instObjGroups[0] skinSG.dagSetMembers;"
    "createNode layeredShader -n outer; createNode layeredShader -n inner;"
    "connectAttr inner.outColor outer.inputs[0].color; connectAttr outer.outColor inner.inputs[0].color;"
    "connectAttr outer.outColor skinMat.incandescence;"
    "createNode transform -n grpA; createNode transform -n grpB; createNode locator -n markShape -p grpA;"
    "parent -add markShape grpB;"
    "createNode transform -n follower; createNode pointConstraint -n pc -p follower;"
    "connectAttr grpA.parentMatrix[0] pc.target[2].targetParentMatrix;"
    "createNode transform -n armL; createNode ikHandle -n ikHandle1 -p armL;"
    "createNode transform -n armR; createNode ikHandle -n ikHandle1 -p armR; createNode ikRPsolver -n solver;"
    "createNode joint -n shoulderL -p armL; createNode ikEffector -n effectorL -p shoulderL;"
    "connectAttr shoulderL.message armL|ikHandle1.startJoint; connectAttr effectorL.message armL|ikHandle1.endEffector;"
    "connectAttr solver.message armL|ikHandle1.ikSolver;"
    "createNode joint -n shoulderR -p armR; createNode ikEffector -n effectorR -p shoulderR;"
    "connectAttr shoulderR.message armR|ikHandle1.startJoint; connectAttr effectorR.message armR|ikHandle1.endEffector;"
    "connectAttr solver.message armR|ikHandle1.ikSolver;"
    "createNode locator -n tipShape -p head;";

TEST_F(CollectionByCategoryTest, CollectedSceneExportsAndLoads) {
    mel(kRig);
    core.reset();  // one exporter core at a time
    // The two loops give four exports, text and binary, each with and without the sweep. Both
    // settings are part of the file name, so no run can load a file left by another.
    for (const char* form : {"-ascii=1", "-ascii=0"}) {
        for (const char* selective : {"-selective=0", "-selective=1"}) {
            const std::string path = Path(std::string("rig") + form + selective + ".vrq");
            UseOptions(std::string(VRQ::kDefaultOptionString) + form + ";" + selective);
            {
                // The inner scope ends the exporter before the SDK is started again for loading.
                VRQ::ExporterCore exporter;
                ASSERT_TRUE(exporter.ExportAll(path)) << form << selective;
                EXPECT_NE(exporter.Registry().IdOfName("armL|ikHandle1Chain"), 0);
                EXPECT_NE(exporter.Registry().IdOfName("armR|ikHandle1Chain"), 0);
                // The first instance id depends on which shapes were numbered earlier, so its
                // value is left open. Only the step is fixed: the second parent of the same shape
                // gets the next number.
                const int first = exporter.Registry().InstanceIdOf("|grpA", "grpA|markShape");
                EXPECT_NE(first, 0);
                EXPECT_EQ(exporter.Registry().InstanceIdOf("|grpB", "grpA|markShape"), first + 1);
            }
            VRQ::InitSdk();
            {
                // The model gets its own scope so that it is destroyed before ReleaseSdk is
                // called.
                VRQ::XModel model;
                ASSERT_EQ(model.Load(path), VRQ::kFileOk) << form << selective;
                // The locators are the collected kinds whose converter exists.
                ASSERT_NE(model.FindNode("grpA|markShape"), nullptr) << form << selective;
                ASSERT_NE(model.FindNode("tipShape"), nullptr) << form << selective;
                EXPECT_NE(model.FindNode("tipShape")->GetId(), 0u);
            }
            VRQ::ReleaseSdk();
        }
    }
    // The streamed text is evaluated only when the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Manipulators are the host's tools, not scene content: the transform sweep passes over
// the manipulator kinds, and no script declaration makes one a custom node.
TEST_F(CollectionByCategoryTest, ManipulatorsAreNeitherSweptNorScriptDeclared) {
    // The two flags are checked separately, because being swept as a transform and being found as
    // a declared type are decided in different places.
    struct Case {
        const char* type;
        MFn::Type kind;
        bool swept;     // the sweep registers it as a transform
        bool declared;  // a script declaration for its type finds it
    };
    const Case cases[] = {
        {"toolManip3D", MFn::kManipulator3D, false, false},
        {"toolManip2D", MFn::kManipulator2D, false, false},
        {"toolManipContainer", MFn::kManipContainer, false, false},
        {"toolManip2DContainer", MFn::kManip2DContainer, false, false},
        {"toolPluginManipContainer", MFn::kPluginManipContainer, false, false},
        {"toolPivot", MFn::kTransform, true, true},
    };
    std::string scene;
    // The loop variable must stay a reference: its distance from the start of the array is the row
    // number, which gives each type its own id, from 0x7300 for the first row to 0x7305 for the
    // sixth.
    for (const Case& c : cases) {
        // Registered types live as long as the process; another test may have made them.
        vrqhost::registerNodeType(c.type, MTypeId(0x7300 + static_cast<unsigned>(&c - cases)), c.kind);
        scene += std::string("createNode ") + c.type + " -n " + c.type + "1;";
    }
    // The scene is built only after the loop, when every type name used in it has been registered.
    mel(scene);
    // The manipulator types are declared too, so a failed lookup below comes from the kind of node
    // and not from a lacking declaration.
    for (const Case& c : cases) DeclareNewType(c.type, "TOOL", VRQ::NewNodeDesc::kNone);
    Collect("-selective=0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const MObject node = Node(std::string(c.type) + "1");
        // Makes sure the node has the kind the row names before the two flags are judged by it.
        ASSERT_TRUE(node.hasFn(c.kind));
        // Transforms are keyed by full path, so the top-level node toolPivot1 is looked up with a
        // leading bar.
        EXPECT_EQ(R().IdOfName((std::string("|") + c.type + "1").c_str()) != 0, c.swept);
        EXPECT_EQ(VRQ::FindNewNode(node) != nullptr, c.declared);
    }
}

} // namespace
