// The rig commands build what the host would: IK handles on their chains and constraints
// fed by their targets and driving their objects.
#include <cmath>

#include "HostFixture.h"
#include "MPlugArray.h"
#include "MDagPath.h"
#include "MFnIkHandle.h"
#include "MFnMatrixData.h"
#include "MMatrix.h"

namespace {

// Fixture for commands that build networks. The helpers look at the result from two sides:
// sourceOf tells how a channel is wired, triple what value it has once evaluated.
class RigCommandsTest : public HostTest {
protected:
    // hip at the origin, knee 4 down and 1 forward, ankle 8 down.
    void leg() { mel("select -cl; joint -p 0 0 0 -n hip; joint -p 0 -4 1 -n knee; joint -p 0 -8 0 -n ankle;"); }
    // Gives the full plug name of the source, such as ankle.translateX, and an empty string when
    // nothing feeds the plug, so a missing connection fails the comparison and does not index an
    // empty array.
    static std::string sourceOf(const std::string& nodeName, const std::string& attr) {
        MPlugArray sources;
        plug(nodeName, attr).connectedTo(sources, true, false);
        return sources.length() ? sources[0].name().asChar() : "";
    }
    // Appends X, Y and Z to the name, so "follower.translate" reads translateX, translateY and
    // translateZ. The values pass through getAttr and are in the units a script sees.
    std::vector<double> triple(const std::string& plugName) {
        return {melNumber("getAttr " + plugName + "X"), melNumber("getAttr " + plugName + "Y"),
                melNumber("getAttr " + plugName + "Z")};
    }
};

// Checks the whole result of ikHandle: names, start and end of the chain, solver, the effector's
// wiring and where the handle stands.
TEST_F(RigCommandsTest, AnIkHandleNamesItsChainAndStandsAtItsEnd) {
    leg();
    EXPECT_EQ(melStrings("ikHandle -sj hip -ee ankle"), (std::vector<std::string>{"ikHandle1", "effector1"}));
    MFnIkHandle handle(node("ikHandle1"));
    MDagPath start, effector;
    ASSERT_TRUE(handle.getStartJoint(start));
    EXPECT_EQ(std::string(start.partialPathName().asChar()), "hip");
    ASSERT_TRUE(handle.getEffector(effector));
    // The effector hangs beside the ankle, under the knee, and not under the ankle itself. Its
    // translation is fed from the ankle's, which keeps it on the end joint when that joint moves.
    EXPECT_EQ(std::string(effector.fullPathName().asChar()), "|hip|knee|effector1");
    EXPECT_EQ(MFnDependencyNode(handle.solver()).name(), "ikRPsolver");
    EXPECT_EQ(sourceOf("effector1", "tx"), "ankle.translateX");
    // The handle stands at the ankle, 8 down. The line from hip to ankle runs along y, and at the
    // knee's height it passes (0, -4, 0); the knee at (0, -4, 1) is off it by (0, 0, 1), which is
    // the pole checked next.
    EXPECT_EQ(triple("ikHandle1.translate"), (std::vector<double>{0, -8, 0}));
    // The knee bends the chain forward: the pole points along z.
    EXPECT_EQ(triple("ikHandle1.poleVector"), (std::vector<double>{0, 0, 1}));
    mel("ikHandle -sj knee -ee ankle -sol ikSCsolver -n footIk;");
    EXPECT_EQ(MFnDependencyNode(MFnIkHandle(node("footIk")).solver()).name(), "ikSCsolver");
    // footIk was named by its flag and so used up no ikHandle number, which leaves ikHandle2 for
    // this one. Its effector was numbered as usual, so the next is effector3.
    EXPECT_EQ(melStrings("ikHandle -sj hip -ee knee"), (std::vector<std::string>{"ikHandle2", "effector3"}));
    EXPECT_EQ(MFnDependencyNode(MFnIkHandle(node("ikHandle2")).solver()).name(), "ikRPsolver") << "solvers are shared";
}

// Two targets of equal weight and an object under a moved parent show the mean and the change of
// space in one go. The second part repeats it with the offset kept.
TEST_F(RigCommandsTest, APointConstraintMovesItsObjectToTheTargetsMean) {
    mel("createNode transform -n a; setAttr a.translate 2 0 0; createNode transform -n b; setAttr b.translate 0 4 0;"
        "createNode transform -n grp; setAttr grp.translate 0 0 10; createNode transform -n follower -p grp;");
    EXPECT_EQ(melStrings("pointConstraint a b follower"), std::vector<std::string>{"follower_pointConstraint1"});
    // The mean of (2, 0, 0) and (0, 4, 0) is (1, 2, 0) in the world. The group stands at z 10, so
    // the follower needs -10 in z to get there.
    EXPECT_EQ(triple("follower.translate"), (std::vector<double>{1, 2, -10})) << "in the parent's space";
    EXPECT_EQ(std::string(MFnDagNode(node("follower_pointConstraint1")).fullPathName().asChar()),
              "|grp|follower|follower_pointConstraint1");
    // The constraint takes the inverse of its object's parent matrix from here; this is how a
    // world position becomes a local one.
    EXPECT_EQ(sourceOf("follower_pointConstraint1", "cpim"), "follower.parentInverseMatrix[0]");
    // Index 1 is the second target on the command line, so targets are stored in the order they
    // were named.
    EXPECT_EQ(sourceOf("follower_pointConstraint1", "target[1].targetTranslate"), "b.translate");
    EXPECT_EQ(sourceOf("follower_pointConstraint1", "target[1].targetParentMatrix"), "b.parentMatrix[0]");
    EXPECT_FALSE(MGlobal::executeCommand("setAttr follower.tx 3")) << "a constrained channel is driven";
    // The parent's inverse matrix undoes the group's move.
    MObject data;
    ASSERT_TRUE(plug("follower", "pim").elementByLogicalIndex(0).getValue(data));
    // Translation is in the last row of the matrix, so row 3, column 2 is the z move: 10 for the
    // group, -10 for its inverse.
    EXPECT_DOUBLE_EQ(MFnMatrixData(data).matrix()(3, 2), -10);

    mel("createNode transform -n keeper; setAttr keeper.translate 5 5 5; pointConstraint -mo a keeper;");
    EXPECT_EQ(triple("keeper.translate"), (std::vector<double>{5, 5, 5}));
    // With -mo the object stays where it is and the difference goes into offset: (5, 5, 5) less
    // the target's (2, 0, 0) is (3, 5, 5).
    EXPECT_EQ(triple("keeper_pointConstraint1.offset"), (std::vector<double>{3, 5, 5}));
}

// One table covers the constraint kinds: each row names the target's input and its source, then
// the object's channel and the constraint output that drives it. A new kind needs a row here and a
// target made by the script below.
TEST_F(RigCommandsTest, EachKindTakesItsTargetsChannelsAndDrivesItsOwn) {
    // The curve is made by hand, with degree 1, two knots (the first number is their count) and
    // two points along z. The tangent constraint needs such a shape under track.
    mel("createNode transform -n goal; setAttr goal.rotateY 30; polyPlane -n ground;"
        "createNode transform -n track; createNode nurbsCurve -n trackShape -p track; setAttr trackShape.degree 1;"
        "setAttr trackShape.knots -type doubleArray 2 0 1; setAttr trackShape.cp[0] 0 0 0; setAttr trackShape.cp[1] 0 0 5;");
    // For the geometry kinds the command names the transform, but the expected source is the
    // outGeometry of the shape below it.
    struct Case {
        const char* command;
        const char* target;
        const char* input;   // child of target[0] and what feeds it
        const char* source;
        const char* output;  // channel of the object and what drives it
        const char* driver;
    } cases[] = {
        {"orientConstraint", "goal", "targetRotate", "goal.rotate", "rotate", "constraintRotate"},
        {"aimConstraint", "goal", "targetTranslate", "goal.translate", "rotate", "constraintRotate"},
        {"scaleConstraint", "goal", "targetScale", "goal.scale", "scale", "constraintScale"},
        {"parentConstraint", "goal", "targetRotate", "goal.rotate", "translate", "constraintTranslate"},
        {"geometryConstraint", "ground", "targetGeometry", "groundShape.outGeometry", "translate", "constraintTranslate"},
        {"normalConstraint", "ground", "targetGeometry", "groundShape.outGeometry", "rotate", "constraintRotate"},
        {"tangentConstraint", "track", "targetGeometry", "trackShape.outGeometry", "rotate", "constraintRotate"},
    };
    for (const Case& c : cases) {
        // Names the command in a failure message, since the checks in the loop are the same lines
        // for each row.
        SCOPED_TRACE(c.command);
        const std::string object = std::string(c.command) + "Object";
        // Each command gets an object of its own, because a channel that one constraint drives
        // could not be taken by the next.
        mel("createNode transform -n " + object + "; setAttr " + object + ".rotateX 10;");
        // The at(0) throws when the command returns nothing, which fails the test here and does
        // not read past an empty list.
        const std::string constraint = melStrings(std::string(c.command) + " -w 0.5 " + c.target + " " + object).at(0);
        EXPECT_EQ(sourceOf(constraint, std::string("target[0].") + c.input), c.source);
        EXPECT_DOUBLE_EQ(plug(constraint, "target[0].targetWeight").asDouble(), 0.5);
        // The Y child stands for the compound: for orientConstraint,
        // orientConstraintObject.rotateY must be fed by the constraint's constraintRotateY.
        EXPECT_EQ(sourceOf(object, std::string(c.output) + "Y"), constraint + "." + c.driver + "Y");
        // The goal is turned 30 about y and 0 about x, so a rotation simply copied from it would
        // show up here as 0 in place of 10.
        EXPECT_NEAR(melNumber("getAttr " + object + ".rotateX"), 10, 1e-9) << "the channels hold";
    }
    // No -aim was given in the loop, so this is the default axis, x. The command after it sets the
    // axis by flag and must see it stored.
    EXPECT_EQ(triple("aimConstraintObject_aimConstraint1.aimVector"), (std::vector<double>{1, 0, 0}));
    mel("createNode transform -n up; normalConstraint -aim 0 1 0 -u 1 0 0 ground up;");
    EXPECT_EQ(triple("up_normalConstraint1.aimVector"), (std::vector<double>{0, 1, 0}));
}

// Constrains a handle's pole vector, which is a direction and not a position, so the point it is
// measured from matters.
TEST_F(RigCommandsTest, APoleVectorConstraintAimsTheHandleFromTheStartJoint) {
    leg();
    mel("ikHandle -sj hip -ee ankle; createNode transform -n kneeGoal; setAttr kneeGoal.translate 0 -4 5;");
    EXPECT_EQ(melStrings("poleVectorConstraint kneeGoal ikHandle1"),
              std::vector<std::string>{"ikHandle1_poleVectorConstraint1"});
    EXPECT_EQ(sourceOf("ikHandle1", "poleVectorX"), "ikHandle1_poleVectorConstraint1.constraintTranslateX");
    // The goal at (0, -4, 5) less the hip at the origin gives the same three numbers. The values
    // alone would not tell a vector from a position, which is why the pivot's source is checked
    // next.
    EXPECT_EQ(triple("ikHandle1.poleVector"), (std::vector<double>{0, -4, 5}));
    EXPECT_EQ(sourceOf("ikHandle1_poleVectorConstraint1", "constraintRotatePivot"), "hip.translate");
}

}  // namespace
