// Flags of the building commands a user's script takes for granted: joint orientation,
// radius and editing; skin binding limits and weight queries; attribute bounds; deleting
// a shape's history.
#include "HostFixture.h"

#include <algorithm>
#include <cmath>


namespace {

class CommandFlagsTest : public HostTest {
protected:
    void expectNear(const std::vector<double>& got, const std::vector<double>& wanted, const std::string& what) {
        ASSERT_EQ(got.size(), wanted.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], wanted[i], 1e-9) << what << " [" << i << "]";
    }
};

TEST_F(CommandFlagsTest, JointsTakeAnOrientationARadiusAndEdits) {
    mel("joint -p 0 0 0 -n hip -rad 2; joint -p 0 0 4 -n knee -o 0 90 0;");
    EXPECT_DOUBLE_EQ(melNumber("getAttr hip.radius"), 2);
    EXPECT_DOUBLE_EQ(melNumber("getAttr knee.radius"), 1);
    expectNear(melFloats("getAttr knee.jointOrient"), {0, 90, 0}, "-o");
    // -e -p moves the joint to a world position; the one named, or the selected one.
    mel("joint -e -p 0 1 4 knee;");
    expectNear(melFloats("xform -q -ws -t knee"), {0, 1, 4}, "edit named");
    mel("select -r hip; joint -e -rad 3;");
    EXPECT_DOUBLE_EQ(melNumber("getAttr hip.radius"), 3);
    // Orienting: X aims at the child, Y leans up; the child stays where it is in the world.
    mel("joint -e -oj xyz -sao yup hip;");
    expectNear(melFloats("xform -q -ws -t knee"), {0, 1, 4}, "child kept");
    expectNear(melFloats("getAttr hip.rotate"), {0, 0, 0}, "rotate cleared");
    const double length = std::sqrt(17.0);
    MDagPath hip;
    MSelectionList list;
    list.add("hip");
    list.getDagPath(0, hip);
    const MMatrix world = hip.inclusiveMatrix();
    expectNear({world(0, 0), world(0, 1), world(0, 2)}, {0, 1 / length, 4 / length}, "x aims at the child");
    EXPECT_GT(world(1, 1), 0) << "y leans up";
    // With -ch the joints below are oriented too; an end joint takes its parent's frame.
    mel("joint -e -oj zyx -sao yup -ch hip;");
    expectNear(melFloats("xform -q -ws -t knee"), {0, 1, 4}, "child kept after -ch");
    expectNear(melFloats("xform -q -ws -ro knee"), melFloats("xform -q -ws -ro hip"), "end joint");
    // none: no orientation, the world frame of the parent.
    mel("joint -e -oj none -ch hip;");
    expectNear(melFloats("getAttr hip.jointOrient"), {0, 0, 0}, "none");
    expectNear(melFloats("xform -q -ws -t knee"), {0, 1, 4}, "child kept after none");
}

TEST_F(CommandFlagsTest, SkinBindingLimitsInfluencesAndQueriesWeights) {
    mel("polyCube -h 4 -sy 4 -n body; select -cl; joint -p 0 -2 0 -n j1; joint -p 0 0 0 -n j2; joint -p 0 2 0 -n j3;");
    mel("skinCluster -mi 2 -dr 4 -n skin j1 body;");
    EXPECT_DOUBLE_EQ(melNumber("getAttr skin.maxInfluences"), 2);
    EXPECT_DOUBLE_EQ(melNumber("getAttr skin.dropoff[1]"), 4);
    // A point on the middle ring is as far from j1 as from j3 and nearest j2: two influences at most.
    const std::vector<double> w = melFloats("skinPercent -q -v skin body.vtx[4]");
    ASSERT_EQ(w.size(), 3u);
    EXPECT_NEAR(w[0] + w[1] + w[2], 1, 1e-12);
    EXPECT_EQ(std::count(w.begin(), w.end(), 0.0), 1);
    EXPECT_GT(w[1], 0.5);
    // Inverse distance to the power of the rate, over the two nearest.
    const double near = std::sqrt(0.5), far = std::sqrt(0.5 + 4);
    const double wanted = std::pow(1 / near, 4) / (std::pow(1 / near, 4) + std::pow(1 / far, 4));
    EXPECT_NEAR(w[1], wanted, 1e-12);
    EXPECT_NEAR(melNumber("skinPercent -q -t j2 skin body.vtx[4]"), wanted, 1e-12);
    // Without a rate each point weighs on its nearest influence alone; -tsb binds the named joint only.
    mel("polyCube -n lid; move 0 2 0 lid; skinCluster -tsb -n lidSkin j1 j3 lid;");
    EXPECT_EQ(melFloats("skinPercent -q -v lidSkin lid.vtx[0]"), (std::vector<double>{0, 1}));
    mel("skinPercent -tv j1 0.25 lidSkin lid.vtx[0];");
    EXPECT_DOUBLE_EQ(melNumber("skinPercent -q -t j1 lidSkin lid.vtx[0]"), 0.25);
}

TEST_F(CommandFlagsTest, AttributeBoundsRefuseValuesOutside) {
    mel("createNode transform -n t; addAttr -ln amount -at double -min 0 -max 10 -dv 2 t;");
    EXPECT_DOUBLE_EQ(melNumber("getAttr t.amount"), 2);
    mel("setAttr t.amount 10;");
    EXPECT_FALSE(MGlobal::executeCommand("setAttr t.amount 10.5"));
    EXPECT_NE(lastError().find("outside its range"), std::string::npos) << lastError();
    EXPECT_FALSE(MGlobal::executeCommand("setAttr t.amount -1"));
    EXPECT_DOUBLE_EQ(melNumber("getAttr t.amount"), 10);
    // A lower bound alone, and the children of a numeric compound.
    mel("addAttr -ln floor -at long -min 1 -dv 1 t; setAttr t.floor 1000;");
    EXPECT_FALSE(MGlobal::executeCommand("setAttr t.floor 0"));
    mel("addAttr -ln tint -at double3 -min 0 -max 1 t; setAttr t.tint 0.5 1 0;");
    EXPECT_FALSE(MGlobal::executeCommand("setAttr t.tint 0.5 2 0"));
    expectNear(melFloats("getAttr t.tint"), {0.5, 1, 0}, "compound kept");
}

TEST_F(CommandFlagsTest, DeletingHistoryBakesTheDeformedPoints) {
    mel("polyCube -n box; cluster -n lift box; setAttr lift.offset 0 3 0;");
    const std::vector<double> lifted = melFloats("pointPosition box.vtx[0]");
    mel("delete -ch box;");
    EXPECT_EQ(melNumber("objExists lift"), 0);
    EXPECT_EQ(melNumber("objExists liftSet"), 0);
    EXPECT_EQ(melFloats("pointPosition box.vtx[0]"), lifted);
    EXPECT_TRUE(melStrings("listConnections -s 1 -d 0 boxShape.inGeometry").empty());
    // Nothing to delete is no fault; a deformer shared with another shape is refused.
    mel("polyCube -n plain; delete -ch plain;");
    mel("polyCube -n a; polyCube -n b; cluster -n both a b;");
    EXPECT_FALSE(MGlobal::executeCommand("delete -ch a"));
    EXPECT_NE(lastError().find("deforms other geometry too"), std::string::npos) << lastError();
    EXPECT_EQ(melNumber("objExists both"), 1);
}

}  // namespace
