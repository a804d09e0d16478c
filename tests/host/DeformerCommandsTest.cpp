// The deformer commands build what the host would: the deformer last in each shape's
// chain, its set of points, skin weights from the joints' positions, handles placed at the
// geometry.
#include <cmath>

#include "HostFixture.h"
#include "MPlugArray.h"
#include "MDagPath.h"
#include "MDoubleArray.h"
#include "MFloatArray.h"
#include "MFnSet.h"
#include "MFnSkinCluster.h"
#include "MFnWeightGeometryFilter.h"
#include "MFnWireDeformer.h"
#include "MItGeometry.h"
#include "MObjectArray.h"

namespace {

// Runs deformer commands on small shapes and checks the nodes they make, the connections between
// them, and the weights and points that result. Most tests build a body or a curve with a helper,
// run one command and then follow incoming connections back from the shape to see where the new
// deformer sits. The names in the helpers and checks depend on automatic numbering, so the nodes
// have to be made in the order shown, in a scene that has none of their kind yet.
class DeformerCommandsTest : public HostTest {
protected:
    // A cube of three point rows (y -0.5, 0, 0.5) bound to root (y -1) and tip (y 1).
    void skinnedBody() {
        // Clearing the selection keeps root apart from the cube. The new root is then selected, so
        // tip becomes its child; both positions are in world space, which gives tip a local height
        // of 1 - (-1) = 2.
        mel("polyCube -n body -sy 2; select -cl; joint -p 0 -1 0 -n root; joint -p 0 1 0 -n tip; skinCluster root body;");
    }
    // rope: a straight curve of degree 1 from -1 0 0 to 1 2 0.
    void rope() {
        // The leading 2 is the length of the knot array. A curve of degree 1 with two control
        // points needs just the two knots 0 and 1.
        mel("createNode transform -n rope; createNode nurbsCurve -n ropeShape -p rope; setAttr ropeShape.degree 1;"
            "setAttr ropeShape.knots -type doubleArray 2 0 1; setAttr ropeShape.cp[0] -1 0 0; setAttr ropeShape.cp[1] 1 2 0;");
    }
    // Takes the first path to the node, which is enough while the shapes in these tests have a
    // single parent.
    static MDagPath pathOf(const std::string& name) {
        MDagPath path;
        MDagPath::getAPathTo(node(name), path);
        return path;
    }
    // Influence weights of one point of bodyShape, in influence order.
    std::vector<double> pointWeights(unsigned point) {
        MDoubleArray all;
        unsigned influences = 0;
        // An empty component asks for all points. This is an EXPECT since ASSERT can only be used
        // in functions that return nothing.
        EXPECT_TRUE(MFnSkinCluster(node("skinCluster1")).getWeights(pathOf("bodyShape"), MObject(), all, influences));
        std::vector<double> out;
        // The weights lie point by point, influences numbers for each: with two influences, point
        // 3 has entries 6 and 7.
        for (unsigned i = 0; i < influences; ++i) out.push_back(all[point * influences + i]);
        return out;
    }
    static std::string sourceOf(const std::string& nodeName, const std::string& attr) {
        MPlugArray sources;
        // The flags ask for connections into the plug and not out of it. With nothing connected
        // the result is an empty text, so a comparison fails with a readable message.
        plug(nodeName, attr).connectedTo(sources, true, false);
        return sources.length() ? sources[0].name().asChar() : "";
    }
};

TEST_F(DeformerCommandsTest, ASkinBindsEachPointToItsNearestJointAndKeepsTheBindPose) {
    skinnedBody();
    MDagPathArray influences;
    EXPECT_EQ(MFnSkinCluster(node("skinCluster1")).influenceObjects(influences), 2u) << "the root brings its chain";
    MItGeometry points(pathOf("bodyShape"));
    for (unsigned i = 0; !points.isDone(); points.next(), ++i) {
        const double y = points.position().y;
        // The middle row at y 0 is equally far from both joints and goes to root, the first
        // influence. Each point gets its whole weight from one joint.
        EXPECT_EQ(pointWeights(i), y > 0 ? (std::vector<double>{0, 1}) : (std::vector<double>{1, 0})) << "point " << i;
    }
    mel("polyCube -n lone; skinCluster -tsb root lone;");
    EXPECT_EQ(MFnSkinCluster(node("skinCluster2")).influenceObjects(influences), 1u) << "-tsb binds the joints given";
    // The bind recorded tip at a local height of 2, so gotoBindPose has to bring it back from 5
    // without a pose being set by hand.
    mel("setAttr tip.ty 5; select -r tip; gotoBindPose;");
    EXPECT_DOUBLE_EQ(melNumber("getAttr tip.ty"), 2);
}

TEST_F(DeformerCommandsTest, SkinPercentSetsTheListedWeightsAndShareOutTheRest) {
    skinnedBody();
    // Listed weights are set first and the total is then brought to 1. With tip at 0.25, root
    // takes the remaining 0.75. With 0.5 and 1 both listed, the sum 1.5 scales them to 1/3 and
    // 2/3. Under -nrm 0 root keeps its 1 and the sum stays 1.5.
    struct Case {
        const char* flags;
        std::vector<double> weights;  // of point 0, which starts all on root
    } cases[] = {
        {"-tv tip 0.25", {0.75, 0.25}},
        {"-tv root 0.5 -tv tip 1", {1.0 / 3, 2.0 / 3}},
        {"-nrm 0 -tv tip 0.5", {1, 0.5}},
        {"-tv root 0.2", {1, 0}},  // nothing else to share with: scaled up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Puts point 0 back on root alone, since the rows share one skin and would otherwise start
        // from each other's result.
        mel("skinPercent -tv root 1 -tv tip 0 skinCluster1 body.vtx[0];");
        mel(std::string("skinPercent ") + c.flags + " skinCluster1 body.vtx[0];");
        const std::vector<double> got = pointWeights(0);
        ASSERT_EQ(got.size(), 2u);
        for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(got[i], c.weights[i], 1e-12);
    }
    EXPECT_EQ(pointWeights(1), (std::vector<double>{1, 0})) << "only the listed point changes";
}

TEST_F(DeformerCommandsTest, ANewDeformerGoesLastInTheChainAndShowsInThePoints) {
    skinnedBody();
    // The pair 0 1 gives target 0 the weight 1, so the body should take the target's shape in
    // full.
    mel("polyCube -n wide -w 3 -sy 2; blendShape -w 0 1 wide body;");
    EXPECT_EQ(sourceOf("bodyShape", "inGeometry"), "blendShape1.outputGeometry[0]");
    // The skin keeps its place and now feeds the blend shape instead of the mesh.
    EXPECT_EQ(sourceOf("blendShape1", "input[0].inputGeometry"), "skinCluster1.outputGeometry[0]");
    MItGeometry shown(pathOf("bodyShape")), target(pathOf("wideShape"));
    // The joints have not moved since the bind, so the skin adds nothing and the points equal the
    // target's. Both cubes have the same divisions, which lets the two iterators step together.
    for (; !shown.isDone(); shown.next(), target.next()) EXPECT_DOUBLE_EQ(shown.position().x, target.position().x);
    MObjectArray bases;
    EXPECT_TRUE(MFnGeometryFilter(node("skinCluster1")).getOutputGeometry(bases));
    ASSERT_EQ(bases.length(), 1u);
    EXPECT_EQ(MFnDependencyNode(bases[0]).name(), "bodyShape") << "a deformer inside a chain still deforms its shape";
}

TEST_F(DeformerCommandsTest, AShapeSkinnedEarlierInItsChainTakesNoSecondSkin) {
    skinnedBody();
    mel("polyCube -n wide -w 3 -sy 2; blendShape -w 0 1 wide body; polyCube -n other;");
    // The mesh is fed directly by blendShape1 and the skin is one step further back, so the
    // command has to search the whole chain to find it.
    EXPECT_FALSE(MGlobal::executeCommand("skinCluster root body"));
    EXPECT_NE(lastError().find("body is already connected to a skinCluster"), std::string::npos) << lastError();
    mel("skinCluster root other");  // the skin of another shape is no hindrance
}

TEST_F(DeformerCommandsTest, AClusterOfPointsHoldsThemInItsSetAndCentresItsHandle) {
    mel("polyPlane -n sheet -sx 4 -sy 4; setAttr sheet.tx 10;");
    // The result names the deformer first and its handle second.
    EXPECT_EQ(melStrings("cluster sheet.vtx[0:4]"), (std::vector<std::string>{"cluster1", "cluster1Handle"}));
    MFnWeightGeometryFilter cluster(node("cluster1"));
    MSelectionList members;
    ASSERT_TRUE(MFnSet(cluster.deformerSet()).getMembers(members, false));
    // Five points of one shape make one entry with a component, not five entries.
    ASSERT_EQ(members.length(), 1u);
    MDagPath path;
    MObject component;
    ASSERT_TRUE(members.getDagPath(0, path, component));
    MFloatArray weights;
    ASSERT_TRUE(cluster.getWeights(path, component, weights));
    EXPECT_EQ(weights.length(), 5u);
    // Points 0..4 are the first row of the plane: x from -0.5 to 0.5 at one edge, moved 10 along x.
    EXPECT_NEAR(melNumber("getAttr cluster1Handle.rotatePivotX"), 10, 1e-12);
    // Only the distance from the middle is checked, as the sign depends on which edge the plane's
    // points start from.
    EXPECT_NEAR(std::abs(melNumber("getAttr cluster1Handle.scalePivotZ")), 0.5, 1e-12);
    // The handle's world matrix drives the cluster, so moving the handle moves the points.
    EXPECT_EQ(sourceOf("cluster1", "matrix"), "cluster1Handle.worldMatrix[0]");
}

TEST_F(DeformerCommandsTest, ALatticeEnclosesItsGeometry) {
    mel("polyCube -n crate -w 2 -h 4 -d 6; setAttr crate.tx 5;");
    EXPECT_EQ(melStrings("lattice -dv 3 4 2 crate"), (std::vector<std::string>{"ffd1", "ffd1Lattice", "ffd1Base"}));
    // 3 * 4 * 2 divisions give 24 lattice points.
    EXPECT_EQ(plug("ffd1LatticeShape", "controlPoints").numElements(), 24u);
    EXPECT_EQ(plug("ffd1LatticeShape", "tDivisions").asInt(), 4);
    // The lattice and its base need the same placement, since a difference between the two would
    // deform the crate at once.
    for (const char* xf : {"ffd1Lattice", "ffd1Base"}) {
        EXPECT_DOUBLE_EQ(melNumber(std::string("getAttr ") + xf + ".tx"), 5) << xf;
        // The scale is 6, the crate's largest side, although the crate is only 4 high.
        EXPECT_DOUBLE_EQ(melNumber(std::string("getAttr ") + xf + ".sy"), 6) << xf;
    }
    EXPECT_EQ(sourceOf("ffd1", "deformedLatticeMatrix"), "ffd1LatticeShape.worldMatrix[0]");
    EXPECT_EQ(sourceOf("ffd1", "baseLatticeMatrix"), "ffd1BaseShape.worldMatrix[0]");
    EXPECT_EQ(sourceOf("crateShape", "inGeometry"), "ffd1.outputGeometry[0]");
}

TEST_F(DeformerCommandsTest, AWireRestsOnACopyOfItsCurve) {
    rope();
    // The drop-off is given as a pair: wire 0 gets the distance 2.
    mel("polyPlane -n cloth; wire -w rope -dds 0 2 cloth;");
    MFnWireDeformer wire(node("wire1"));
    EXPECT_EQ(wire.numWires(), 1u);
    EXPECT_FLOAT_EQ(wire.wireDropOffDistance(0), 2.0f);
    EXPECT_EQ(sourceOf("wire1", "deformedWire[0]"), "ropeShape.outGeometry");
    // The base is a separate curve that stays at rest while rope is moved; the difference between
    // the two is what deforms the cloth.
    EXPECT_EQ(sourceOf("wire1", "baseWire[0]"), "ropeBaseWireShape.outGeometry");
    // The copy has to carry the control points and the degree too; the second point of rope is at
    // 1 2 0.
    EXPECT_DOUBLE_EQ(melNumber("getAttr ropeBaseWireShape.cp[1].cpy"), 2);
    EXPECT_EQ(plug("ropeBaseWireShape", "degree").asInt(), 1);
}

TEST_F(DeformerCommandsTest, NonLinearHandlesTakeTheirKindAndSettings) {
    // The command word chooses the type of the handle's shape, and each word gets a box of its own
    // so that no deformers are stacked.
    const std::pair<const char*, MFn::Type> kinds[] = {{"bend", MFn::kBendHandle},   {"flare", MFn::kFlareHandle},
                                                       {"sine", MFn::kSineHandle},   {"squash", MFn::kSquashHandle},
                                                       {"twist", MFn::kTwistHandle}, {"wave", MFn::kWaveHandle}};
    for (const auto& [word, kind] : kinds) {
        SCOPED_TRACE(word);
        const std::string box = std::string(word) + "Box";
        mel("polyCube -n " + box + " -h 4; setAttr " + box + ".ty 3;");
        const std::vector<std::string> made = melStrings(std::string("nonLinear -type ") + word + " " + box);
        ASSERT_EQ(made.size(), 2u);
        // made[1] is the handle's transform; its shape has the same name with Shape added.
        EXPECT_EQ(node(made[1] + "Shape").apiType(), kind);
        EXPECT_EQ(sourceOf(made[0], "deformerData"), made[1] + "Shape.deformerData");
        EXPECT_DOUBLE_EQ(melNumber("getAttr " + made[1] + ".ty"), 3);
        EXPECT_DOUBLE_EQ(melNumber("getAttr " + made[1] + ".sx"), 2) << "half the largest side";
    }
    // One angle is given by its long flag and the other by its short one, and both must end up on
    // the handle shape under the name taken from -n.
    mel("polyCube -n spun; nonLinear -n spin -type twist -startAngle 30 -ea 90 spun;");
    EXPECT_DOUBLE_EQ(melNumber("getAttr spinHandleShape.startAngle"), 30);
    EXPECT_DOUBLE_EQ(melNumber("getAttr spinHandleShape.endAngle"), 90);
}

TEST_F(DeformerCommandsTest, DeformerMakesAnyDeformerTypeWithItsSet) {
    mel("polyCube -n tail; select -r tail;");
    // No geometry is named here, so the command has to take tail from the selection.
    EXPECT_EQ(melStrings("deformer -type jiggle"), std::vector<std::string>{"jiggle1"}) << "the selection stands in";
    EXPECT_EQ(sourceOf("tailShape", "inGeometry"), "jiggle1.outputGeometry[0]");
    // The set is tied to its deformer through the message connection, which is how the deformer's
    // points are found.
    EXPECT_EQ(sourceOf("jiggle1Set", "usedBy"), "jiggle1.message");
}

TEST_F(DeformerCommandsTest, RepeatedCommandsNumberTheirNodesOn) {
    // Uses up the number 1 for each kind of node on shape a, so the commands on b have to go on
    // with 2.
    mel("polyCube -n a; polyCube -n b; lattice a; nonLinear -type bend a; cluster a;");
    EXPECT_EQ(melStrings("lattice b"), (std::vector<std::string>{"ffd2", "ffd2Lattice", "ffd2Base"}));
    EXPECT_EQ(melStrings("nonLinear -type bend b"), (std::vector<std::string>{"bend2", "bend2Handle"}));
    EXPECT_EQ(melStrings("cluster b"), (std::vector<std::string>{"cluster2", "cluster2Handle"}));
    // The number stays inside the name, before LatticeShape, so the shape matches its transform.
    EXPECT_FALSE(node("ffd2LatticeShape").isNull());
}

}  // namespace
