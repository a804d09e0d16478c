// Shapes with their deformer history, parents and connections; deformers with their
// inputs; constraint targets.
#include <cmath>

#include "CollectionFixture.h"

using VRQ::NodeRegistry;

namespace {

// A mesh skinned to two of three joints, read from an intermediate input shape, in the
// skin cluster's deformer set.
const char* const kSkinnedMesh =
    "createNode joint -n hips; createNode joint -n spine -p hips; createNode joint -n head -p spine;"
    "setAttr hips.jointOrient 0 90 0;"
    "createNode transform -n rig; createNode transform -n char -p rig; createNode mesh -n charShape -p char;"
    "createNode mesh -n charShapeOrig -p char; setAttr charShapeOrig.intermediateObject 1;"
    "createNode skinCluster -n skin1; createNode objectSet -n skin1Set;"
    "connectAttr hips.worldMatrix[0] skin1.matrix[0]; connectAttr head.worldMatrix[0] skin1.matrix[1];"
    "connectAttr charShapeOrig.outGeometry skin1.input[0].inputGeometry;"
    "connectAttr skin1.outputGeometry[0] charShape.inGeometry;"
    "connectAttr skin1.message skin1Set.usedBy;"
    "connectAttr charShape.instObjGroups[0] skin1Set.dagSetMembers[0];";

// Each test builds a scene with MEL, collects it or registers single nodes, and compares the
// registry with literal lists. IdOrder shows the order in which names first got an id, so it pins
// the walk; Keys shows what one category holds, and the lists it is compared with are in sorted
// order. A test that collects a second time calls FreshCore first, because ids count on from what
// the registry and the MEL arrays already hold.
class CollectionHistoryTest : public CollectionTest {};

// The ids follow the walk: the shape, the deformer in its history, the shape's parents from the
// nearest outward, then the skin's influences and the deformer set. The matrix inputs name only
// hips and head; spine gets an id as the parent met on the way up from head, hence after it.
TEST_F(CollectionHistoryTest, SkinnedMeshBringsItsSkinClusterInfluencesAndSet) {
    mel(kSkinnedMesh);
    Collect("-selective=1");
    EXPECT_EQ(IdOrder(), (Names{"charShape", "skin1", "|rig|char", "|rig", "|hips", "|hips|spine|head", "|hips|spine",
                                "skin1Set"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetShapes), Names{"charShape"});
    EXPECT_EQ(Keys(&NodeRegistry::GetDeformers), Names{"skin1"});
    EXPECT_EQ(Keys(&NodeRegistry::GetTransforms),
              (Names{"|hips", "|hips|spine", "|hips|spine|head", "|rig", "|rig|char"}));
    std::vector<VRQ::AnimatedNode> animated;
    // GetAnimatedDeformers fills the vector it is given and returns something with a size, so the
    // same vector can serve both calls.
    EXPECT_EQ(R().GetAnimatedDeformers(animated).size(), 1u);
    // The five are hips, spine, head, rig and char: ancestors that were only climbed through are
    // recorded like the influences themselves.
    EXPECT_EQ(R().GetAnimatedTransforms(animated).size(), 5u);
    // The joint's record carries its orientation, a quarter turn about y; a plain
    // transform's the identity.
    const VRQ::BindPoseEntry* hips = R().FindBindPoseEntry(Node("hips"));
    ASSERT_NE(hips, nullptr);
    // A turn of 90 degrees about y is the quaternion with y = sin 45 and w = cos 45, both about
    // 0.7071, which is the square root of 0.5.
    EXPECT_NEAR(hips->jointOrientation.y, std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(hips->jointOrientation.w, std::sqrt(0.5), 1e-6);
    const VRQ::BindPoseEntry* rig = R().FindBindPoseEntry(Node("rig"));
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->jointOrientation.w, 1.0);
    // Id 0 means not registered. The intermediate shape feeds skin1 and shares the parent of
    // charShape, yet neither route may give it an id.
    EXPECT_EQ(R().IdOfNode(Node("charShapeOrig")), 0);
}

// Turning skinning off removes the joints only. The skin cluster is still met in the shape's
// history, and its set still follows it although -sets=0 is given, so neither option can be read
// as a filter on the names.
TEST_F(CollectionHistoryTest, WithoutSkinningTheHistoryStillBringsTheSkinCluster) {
    mel(kSkinnedMesh);
    Collect("-selective=1;-skinning=0;-sets=0");
    EXPECT_EQ(IdOrder(), (Names{"charShape", "skin1", "|rig|char", "|rig", "skin1Set"}));
}

TEST_F(CollectionHistoryTest, WithoutSelectiveTheSweepGivesTransformsTheirIdsFirst) {
    mel(kSkinnedMesh + std::string("createNode transform -n empty;"));
    Collect("-selective=0");
    // The sweep reaches transforms that no shape leads to, here the empty one, and numbers parents
    // before children. When the shape walk then meets the joints and parents again they keep ids 1
    // to 6, so only charShape, skin1 and skin1Set are added.
    EXPECT_EQ(IdOrder(), (Names{"|hips", "|hips|spine", "|hips|spine|head", "|rig", "|rig|char", "|empty", "charShape",
                                "skin1", "skin1Set"}));
}

TEST_F(CollectionHistoryTest, SelectedIntermediateShapeBringsNothing) {
    mel(kSkinnedMesh);
    // RegisterObject is called directly, without CollectScene, to see what one selected node
    // brings by itself. The refused shape must not bring its parent either, or the list below
    // would hold the char transform already.
    R().RegisterObject(Node("charShapeOrig"));
    EXPECT_EQ(IdOrder(), Names{});
    // A selected transform comes without its parents.
    R().RegisterObject(Node("char"));
    EXPECT_EQ(IdOrder(), Names{"|rig|char"});
}

TEST_F(CollectionHistoryTest, InstancedShapeHasOneKeyAndAnInstanceIdPerParent) {
    mel("createNode transform -n grpA; createNode transform -n grpB; createNode locator -n pCubeShape1 -p grpA;"
        "parent -add pCubeShape1 grpB;");
    // Puts one pair in the registry before the collection. If it were kept, the grpA instance
    // could not be number 1 below and the last check would not find 0.
    R().AssignInstanceId("|elsewhere", "other");
    Collect("-selective=1");
    // The locator has two paths but one id, under the partial path that runs through its first
    // parent. Both parents are still registered, one for each path.
    EXPECT_EQ(IdOrder(), (Names{"grpA|pCubeShape1", "|grpA", "|grpB"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetShapes), Names{"grpA|pCubeShape1"});
    // Collection clears the registry, so the instance ids start again from 1.
    EXPECT_EQ(R().InstanceIdOf("|grpA", "grpA|pCubeShape1"), 1);
    EXPECT_EQ(R().InstanceIdOf("|grpB", "grpA|pCubeShape1"), 2);
    EXPECT_EQ(R().InstanceIdOf("|elsewhere", "other"), 0);
}

// The name bend1 never appears: the handle shape stands for the deformer in the id list and in the
// deformer category, so anything that looks for the deformer node by name finds no id.
TEST_F(CollectionHistoryTest, NonlinearDeformerIsRepresentedByItsHandle) {
    const char* scene =
        "createNode transform -n tube; createNode mesh -n tubeShape -p tube;"
        "createNode transform -n bendXf; createNode bendHandle -n bendHandleShape -p bendXf;"
        "createNode nonLinearDeformer -n bend1;"
        "connectAttr bendHandleShape.deformerData bend1.deformerData; connectAttr bendXf.worldMatrix[0] bend1.matrix;"
        "connectAttr bend1.outputGeometry[0] tubeShape.inGeometry;";
    mel(scene);
    Collect("-selective=1");
    EXPECT_EQ(IdOrder(), (Names{"tubeShape", "bendHandleShape", "|tube", "|bendXf"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetDeformers), Names{"bendHandleShape"});
    FreshCore();
    Collect("-selective=1;-nonlinear=0");
    // With the option off, the handle is still met in the history of tubeShape, but its transform
    // bendXf is no longer brought in.
    EXPECT_EQ(IdOrder(), (Names{"tubeShape", "bendHandleShape", "|tube"}));
}

// For each deformed shape the order is shape, deformer, the shape's own parent, then the
// deformer's inputs. Input shapes come without their transforms, so rope and tool get no id.
TEST_F(CollectionHistoryTest, WrapWireAndSculptBringTheirInputs) {
    mel("createNode transform -n target; createNode mesh -n targetShape -p target;"
        "createNode transform -n driver; createNode mesh -n driverShape -p driver; createNode mesh -n baseShape -p driver;"
        "createNode wrap -n wrap1; connectAttr driverShape.outGeometry wrap1.driverPoints[0];"
        "connectAttr baseShape.outGeometry wrap1.basePoints[0]; connectAttr driver.worldMatrix[0] wrap1.geomMatrix;"
        "connectAttr wrap1.outputGeometry[0] targetShape.inGeometry;"
        "createNode transform -n rope; createNode nurbsCurve -n ropeShape -p rope; createNode wire -n wire1;"
        "connectAttr ropeShape.outGeometry wire1.deformedWire[0];"
        "createNode transform -n cloth; createNode mesh -n clothShape -p cloth;"
        "connectAttr wire1.outputGeometry[0] clothShape.inGeometry;"
        "createNode transform -n pad; createNode mesh -n padShape -p pad; createNode sculpt -n sculpt1;"
        "createNode transform -n tool; createNode nurbsSurface -n toolShape -p tool;"
        "connectAttr toolShape.outGeometry sculpt1.sculptObjectGeometry;"
        "connectAttr sculpt1.outputGeometry[0] padShape.inGeometry;");
    R().RegisterObject(Node("targetShape"));
    // The node feeding geomMatrix is registered as a shape too.
    EXPECT_EQ(IdOrder(), (Names{"targetShape", "wrap1", "|target", "driverShape", "baseShape", "driver"}));
    R().RegisterObject(Node("clothShape"));
    R().RegisterObject(Node("padShape"));
    EXPECT_EQ(IdOrder(), (Names{"targetShape", "wrap1", "|target", "driverShape", "baseShape", "driver", "clothShape",
                                "wire1", "|cloth", "ropeShape", "padShape", "sculpt1", "|pad", "toolShape"}));
    // The driver transform is listed here without a leading bar because shapes are keyed by
    // partial path. As a transform its key would be the full path, so the two kinds of key must
    // not be mixed when a node is looked up.
    EXPECT_EQ(Keys(&NodeRegistry::GetShapes), (Names{"baseShape", "clothShape", "driver", "driverShape", "padShape",
                                                     "ropeShape", "targetShape", "toolShape"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetDeformers), (Names{"sculpt1", "wire1", "wrap1"}));
}

// The options act on the inputs a deformer brings, not on the deformer itself, which the history
// registers in both halves of the test.
TEST_F(CollectionHistoryTest, DeformerOptionsActOnWhatTheConnectionsReach) {
    mel("createNode transform -n target; createNode mesh -n targetShape -p target;"
        "createNode transform -n driver; createNode mesh -n driverShape -p driver;"
        "createNode wrap -n wrap1; connectAttr driverShape.outGeometry wrap1.driverPoints[0];"
        "connectAttr wrap1.outputGeometry[0] targetShape.inGeometry;");
    UseOptions(std::string(VRQ::kDefaultOptionString) + "-wrap=0");
    R().RegisterObject(Node("targetShape"));
    // The history registers the wrap; its driver is not brought in through it.
    EXPECT_EQ(IdOrder(), (Names{"targetShape", "wrap1", "|target"}));
    UseOptions(VRQ::kDefaultOptionString);
    // The shape already has id 1, but registering it again still walks its connections. With the
    // wrap option back at its default the driver is reached this time and takes the next id, 4,
    // while the first three stay as they were.
    R().RegisterObject(Node("targetShape"));
    // Registered as the wrap's input: the shape alone, without its parent.
    EXPECT_EQ(IdOrder(), (Names{"targetShape", "wrap1", "|target", "driverShape"}));
}

// Three joint clusters chained on one mesh, the first fed back from the last.
TEST_F(CollectionHistoryTest, JointClusterChainWithACycleRegistersEachOnce) {
    // The last connection closes the loop from jc3 to jc1, so a walk upstream from jc3 through jc2
    // and jc1 arrives at jc3 again. It has to stop at a cluster it has already seen, or it would
    // not end.
    mel("createNode joint -n j1; createNode joint -n j2 -p j1; createNode joint -n j3 -p j2;"
        "createNode transform -n arm; createNode mesh -n armShape -p arm;"
        "createNode jointCluster -n jc1; createNode jointCluster -n jc2; createNode jointCluster -n jc3;"
        "connectAttr j1.worldMatrix[0] jc1.matrix; connectAttr j2.worldMatrix[0] jc2.matrix;"
        "connectAttr j3.worldMatrix[0] jc3.matrix;"
        "connectAttr jc1.outputGeometry[0] jc2.input[0].inputGeometry;"
        "connectAttr jc2.outputGeometry[0] jc3.input[0].inputGeometry;"
        "connectAttr jc3.outputGeometry[0] armShape.inGeometry;"
        "connectAttr jc3.outputGeometry[1] jc1.input[0].inputGeometry;");
    Collect("-selective=1");
    // The clusters get their ids from the mesh upstream, before any joint. The joint of jc3 then
    // brings both its ancestors, so the joints of jc2 and jc1 are already known and add nothing.
    EXPECT_EQ(IdOrder(), (Names{"armShape", "jc3", "jc2", "jc1", "|arm", "|j1|j2|j3", "|j1|j2", "|j1"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetDeformers), (Names{"jc1", "jc2", "jc3"}));
    std::vector<VRQ::AnimatedNode> animated;
    // A second visit through the loop must not add a second animation record, so three clusters
    // give three and not four.
    EXPECT_EQ(R().GetAnimatedDeformers(animated).size(), 3u);
    // Selected alone, the last one brings the whole chain with its joints.
    FreshCore();
    R().RegisterObject(Node("jc3"));
    EXPECT_EQ(IdOrder(), Names{"jc3"});
    // RegisterObject gave jc3 an id and nothing more; the chain call follows its inputs. Here the
    // joints come before the clusters upstream, the reverse of the order seen from the mesh.
    R().RegisterJointClusterChain(Node("jc3"));
    EXPECT_EQ(IdOrder(), (Names{"jc3", "|j1|j2|j3", "|j1|j2", "|j1", "jc2", "jc1"}));
}

TEST_F(CollectionHistoryTest, ParticleFieldsComeInWithTheParticleShape) {
    mel("createNode transform -n dust; createNode particle -n dustShape -p dust;"
        "createNode transform -n fx; createNode gravityField -n gravity1 -p fx; createNode emitter -n emitter1 -p fx;"
        "connectAttr gravity1.outputForce[0] dustShape.inputForce[0];"
        "connectAttr emitter1.output[0] dustShape.newParticles[0];");
    Collect("-selective=1");
    // Both fields sit under fx, which gets its id once, right after the first of them.
    EXPECT_EQ(IdOrder(), (Names{"dustShape", "|dust", "|fx|gravity1", "|fx", "|fx|emitter1"}));
    // The fields feeding a collected particle shape come in whatever -field says; the
    // emitter only through the shape's connections, under -field.
    FreshCore();
    Collect("-selective=1;-field=0");
    EXPECT_EQ(IdOrder(), (Names{"dustShape", "|dust", "|fx|gravity1", "|fx"}));
    FreshCore();
    Collect("-selective=1;-particles=0");
    // With the particle shape left out its parent dust goes too, but the gravity field and the
    // emitter are still collected without it.
    EXPECT_EQ(IdOrder(), (Names{"|fx|gravity1", "|fx", "|fx|emitter1"}));
}

// Targets at logical indices 0 and 2, and one target's matrix leads back to the
// constraint's own parent; a geometry constraint's target at index 2 is a shape.
const char* const kConstraint =
    "createNode transform -n t0; createNode transform -n t1; createNode transform -n t2;"
    "createNode transform -n follower; createNode pointConstraint -n pc -p follower;"
    "connectAttr t0.parentMatrix[0] pc.target[0].targetParentMatrix;"
    "connectAttr t2.parentMatrix[0] pc.target[2].targetParentMatrix;"
    "createNode transform -n ground; createNode mesh -n groundShape -p ground;"
    "connectAttr follower.parentMatrix[0] pc.target[3].targetParentMatrix;"
    "createNode lookAt -n la -p follower; connectAttr t1.parentMatrix[0] la.target[0].targetParentMatrix;"
    "createNode geometryConstraint -n gc -p follower; connectAttr groundShape.outGeometry gc.target[2].targetGeometry;";

// The targets of pc sit at logical indices 0, 2 and 3. A loop that counted up and stopped at the
// first gap would lose t2, and the target at index 3 leads to follower, which already has its id
// and must not be entered twice.
TEST_F(CollectionHistoryTest, ConstraintWithSparseTargetsRegistersEveryTarget) {
    mel(kConstraint);
    Collect("-selective=1");
    // The look-at constraint is not collected, nor its target.
    EXPECT_EQ(IdOrder(), (Names{"|follower|pc", "|follower", "|t0", "|t2", "groundShape", "|ground", "|follower|gc"}));
    FreshCore();
    Collect("-selective=1;-constraints=0");
    // Nothing but the constraints leads to follower, t0 and t2, so they vanish together. The
    // ground mesh stays because it is collected as a shape in its own right.
    EXPECT_EQ(IdOrder(), (Names{"groundShape", "|ground"}));
    FreshCore();
    R().RegisterObject(Node("pc"));
    R().RegisterObject(Node("gc"));
    // Registered by hand, gc comes before its target shape. In the collected scene the mesh had
    // its id before gc was reached, so the order of those two depends on the way in.
    EXPECT_EQ(IdOrder(), (Names{"|follower|pc", "|follower", "|t0", "|t2", "|follower|gc", "groundShape", "|ground"}));
    EXPECT_TRUE(R().RegisterConstraintTargets(Node("la")));
    // Seven ids are taken, so 8 for t1 also shows that la got none of its own when its targets
    // were registered.
    EXPECT_EQ(R().IdOfName("|t1"), 8);
}

// The chain has no node of its own: its name is the handle's partial path with Chain added. The
// partial path keeps the parent when short names clash, so the two chains stay apart, as
// armL|ikHandle1Chain and armR|ikHandle1Chain.
TEST_F(CollectionHistoryTest, IkHandlesWithTheSameShortNameGetAChainIdEach) {
    mel("createNode transform -n armL; createNode ikHandle -n ikHandle1 -p armL;"
        "createNode transform -n armR; createNode ikHandle -n ikHandle1 -p armR;");
    Collect("-selective=1");
    EXPECT_EQ(IdOrder(), (Names{"|armL|ikHandle1", "|armL", "armL|ikHandle1Chain", "|armR|ikHandle1", "|armR",
                                "armR|ikHandle1Chain"}));
    FreshCore();
    Collect("-selective=1;-ik=0");
    EXPECT_EQ(IdOrder(), Names{});
}

// The first case is the baseline with all three nodes; each later case turns one option off and
// must lose exactly that node.
TEST_F(CollectionHistoryTest, SetsAndLayersGetIdsOnlyUnderTheirOptions) {
    mel("createNode objectSet -n set1; createNode displayLayer -n layer1; createNode renderLayer -n rl1;");
    const struct {
        const char* options;
        Names ids;
    } cases[] = {
        {"-selective=1", {"set1", "layer1", "rl1"}},
        {"-selective=1;-sets=0", {"layer1", "rl1"}},
        {"-selective=1;-layers=0", {"set1", "rl1"}},
        {"-selective=1;-rlayers=0", {"set1", "layer1"}},
    };
    for (const auto& c : cases) {
        FreshCore();
        Collect(c.options);
        EXPECT_EQ(IdOrder(), c.ids) << c.options;
        MObjectArray any;
        // Having an id does not put a node in a category: sets and layers are numbered but stay
        // out of the dependency nodes, and the getter returns false when it has nothing to give.
        EXPECT_FALSE(R().GetDependencyNodes(any)) << c.options;
    }
}

// Each shape has its own transform, so leaving one out cannot hide another. The expected lists are
// sorted by key, not by creation.
TEST_F(CollectionHistoryTest, ShapeCategoryOptionsDecideWhatTheWalkCollects) {
    mel("createNode transform -n a; createNode mesh -n meshShape -p a;"
        "createNode transform -n b; createNode nurbsCurve -n curveShape -p b;"
        "createNode transform -n c; createNode locator -n locShape -p c;"
        "createNode transform -n d; createNode pointLight -n lightShape -p d;"
        "createNode transform -n e; createNode camera -n camShape -p e;"
        "createNode transform -n f; createNode camera -n topShape -p f; setAttr topShape.orthographic 1;"
        "createNode transform -n g; createNode volumeCone -n coneShape -p g;"
        "createNode transform -n h; createNode lattice -n cageShape -p h;");
    const struct {
        const char* options;
        Names shapes;
    } cases[] = {
        {"-selective=1", {"cageShape", "camShape", "coneShape", "curveShape", "lightShape", "locShape", "meshShape"}},
        {"-selective=1;-mesh=0", {"cageShape", "camShape", "coneShape", "curveShape", "lightShape", "locShape"}},
        {"-selective=1;-nurbscurve=0;-light=0", {"cageShape", "camShape", "coneShape", "locShape", "meshShape"}},
        {"-selective=1;-locator=0;-camera=0", {"cageShape", "coneShape", "curveShape", "lightShape", "meshShape"}},
        {"-selective=1;-volumes=0;-lattice=0", {"camShape", "curveShape", "lightShape", "locShape", "meshShape"}},
    };
    for (const auto& c : cases) {
        FreshCore();
        Collect(c.options);
        EXPECT_EQ(Keys(&NodeRegistry::GetShapes), c.shapes) << c.options;
        // The orthographic camera is in none of the lists above; this also rules out an id given
        // to it outside the shape category.
        EXPECT_EQ(R().IdOfName("topShape"), 0) << c.options;
    }
}

} // namespace
