// IK handles and solvers, field function sets, emitter links and per-kind constraint
// targets: every answer comes from the attributes and connections the scene holds.
#include "HostFixture.h"
#include "MFnAirField.h"
#include "MFnField.h"
#include "MFnIkHandle.h"
#include "MFnIkSolver.h"
#include "MFnStringData.h"
#include "MFnTurbulenceField.h"
#include "MFnVolumeAxisField.h"
#include "MPlugArray.h"

namespace {

// A handle stores no names of its joints: getStartJoint, getEffector and solver have to follow the
// message connections made here, while priority, weight, poWeight and stickiness come from plain
// attributes. The second half asks the same of a handle with no connections.
TEST_F(HostTest, AnIkHandleFollowsItsConnectionsAndReadsItsSettings) {
    mel("createNode joint -n hip; createNode joint -n knee -p hip; createNode ikEffector -n eff -p knee;"
        "createNode ikSCsolver -n solver; setAttr solver.maxIterations 7; setAttr solver.tolerance 0.5;"
        "createNode ikHandle -n h; connectAttr hip.message h.startJoint; connectAttr eff.message h.endEffector;"
        "connectAttr solver.message h.ikSolver; setAttr h.priority 3; setAttr h.weight 0.25; setAttr h.poWeight 0.75;"
        "setAttr h.stickiness 1; setAttr h.poleVector 1 2 3;");
    MStatus status;
    MFnIkHandle handle(node("h"), &status);
    ASSERT_TRUE(status);
    MDagPath start, effector;
    ASSERT_TRUE(handle.getStartJoint(start));
    EXPECT_STREQ(start.fullPathName().asChar(), "|hip");
    ASSERT_TRUE(handle.getEffector(effector));
    EXPECT_STREQ(effector.fullPathName().asChar(), "|hip|knee|eff");
    // hasFn answers for base kinds too, so an effector passes as a transform, while apiType gives
    // its exact kind.
    EXPECT_TRUE(effector.hasFn(MFn::kTransform));
    EXPECT_EQ(effector.apiType(), MFn::kIkEffector);
    EXPECT_EQ(handle.priority(), 3u);
    EXPECT_EQ(handle.weight(), 0.25);
    EXPECT_EQ(handle.poWeight(), 0.75);
    EXPECT_EQ(handle.stickiness(), 1u);
    // The compound was set in one call with 1 2 3, so its Z child must hold the third number.
    EXPECT_EQ(handle.findPlug("poleVectorZ").asDouble(), 3.0);
    MFnIkSolver solver(handle.solver(&status), &status);
    ASSERT_TRUE(status);
    EXPECT_EQ(solver.maxIterations(), 7u);
    EXPECT_EQ(solver.tolerance(), 0.5);

    // The paths filled above still hold the hip and the effector, so for this handle the returned
    // status is what counts, not the content of start or effector.
    mel("createNode ikHandle -n bare;");
    MFnIkHandle bare(node("bare"));
    EXPECT_FALSE(bare.getStartJoint(start));
    EXPECT_STREQ(bare.getEffector(effector).errorString().asChar(), "The handle has no end effector");
    bare.solver(&status);
    EXPECT_FALSE(status);
    // The constructor writes status and getStartJoint returns its own, so this line checks the
    // query and the next one the refused attachment to a joint.
    EXPECT_FALSE(MFnIkHandle(node("hip"), &status).getStartJoint(start));
    EXPECT_FALSE(status);
}

// Reads what setAttr stored back through the typed function sets. Radians are chosen first because
// setAttr takes angles in the current unit while a plug's asDouble gives radians; so the numbers
// agree for angular attributes as well.
TEST_F(HostTest, FieldFunctionSetsReadTheirKindsAttributes) {
    mel("currentUnit -angle rad; createNode airField -n air; setAttr air.magnitude 4; setAttr air.maxDistance 2;"
        "setAttr air.applyPerVertex 1; setAttr air.direction 1 2 3; setAttr air.componentOnly 1;"
        "createNode turbulenceField -n turb; setAttr turb.frequency 6; setAttr turb.phaseY 2;"
        "createNode volumeAxisField -n axis; setAttr axis.turbulenceOffset 4 5 6; setAttr axis.invertAttenuation 1;");
    MStatus status;
    MFnAirField air(node("air"), &status);
    ASSERT_TRUE(status);
    EXPECT_EQ(air.magnitude(), 4.0);
    EXPECT_EQ(air.maxDistance(), 2.0);
    EXPECT_TRUE(air.perVertex());
    // Setting maxDistance to 2 above must not switch on the flag that makes use of it.
    EXPECT_FALSE(air.useMaxDistance());
    EXPECT_EQ(air.direction(&status).y, 2.0);
    EXPECT_TRUE(status);
    EXPECT_TRUE(air.componentOnly());
    // The script sets no speed, so 5 is what a new air field starts with.
    EXPECT_EQ(air.speed(), 5.0);
    EXPECT_EQ(MFnTurbulenceField(node("turb")).frequency(), 6.0);
    EXPECT_EQ(MFnDependencyNode(node("turb")).findPlug("phaseY").asDouble(), 2.0);
    MFnVolumeAxisField axis(node("axis"));
    EXPECT_EQ(axis.turbulenceOffset().z, 6.0);
    EXPECT_TRUE(axis.invertAttenuation());
    // A function set of another kind does not attach, and then reads nothing.
    MFnAirField wrong(node("turb"), &status);
    EXPECT_FALSE(status);
    // The call overwrites status, so the failed attachment is checked before it and the failed
    // read after it. The vector returned on failure is zero.
    EXPECT_EQ(wrong.direction(&status).x, 0.0);
    EXPECT_FALSE(status);
    // The general field function set accepts a volume axis field, since that kind derives from the
    // field kind.
    EXPECT_TRUE(MFnField(node("axis"), &status).object().hasFn(MFn::kField));
}

// Builds small networks by script and then asks the plugs from both ends, so a missing attribute
// shows either as a failed connection or as a wrong value below.
TEST_F(HostTest, EmittersSetsLayersAndConstraintKindsHaveTheirOwnAttributes) {
    mel("createNode emitter -n e; createNode geoConnector -n gc; createNode mesh -n m;"
        "connectAttr m.outGeometry gc.localGeometry; connectAttr gc.ownerPositions e.ownerPosData;"
        "createNode objectSet -n s; setAttr s.annotation -type \"string\" \"note\";"
        "createNode renderLayer -n rl; connectAttr rl.renderInfo m.renderLayerInfo[0];");
    // Neither of these two was set, so the values are the defaults of a new emitter.
    EXPECT_EQ(plug("e", "emitterType").asInt(), 1);
    EXPECT_EQ(plug("e", "vol").asInt(), 0);
    EXPECT_EQ(node("gc").apiType(), MFn::kGeometryConnector);
    MPlugArray feeding;
    // The flags ask for the plug as a destination, which yields the one plug feeding it. The call
    // on renderInfo below swaps them to find what that plug feeds.
    ASSERT_TRUE(plug("gc", "localGeometry").connectedTo(feeding, true, false));
    EXPECT_EQ(feeding[0].node(), node("m"));
    MObject data;
    ASSERT_TRUE(plug("s", "annotation").getValue(data));
    EXPECT_STREQ(MFnStringData(data).string().asChar(), "note");
    // The script connected renderInfo without an index; the connection must be found on its
    // element 0.
    ASSERT_TRUE(plug("rl", "renderInfo[0]").connectedTo(feeding, false, true));
    EXPECT_STREQ(feeding[0].name().asChar(), "m.renderLayerInfo[0]");

    // Kinds differ in their target children and attributes.
    mel("createNode scaleConstraint -n sc; createNode poleVectorConstraint -n pv; createNode lookAt -n la;");
    // Long and short names are mixed on purpose of coverage here: hasAttribute has to answer for
    // either form, and a scale constraint must lack the tgm that other kinds may carry.
    EXPECT_FALSE(MFnDependencyNode(node("sc")).hasAttribute("tgm"));
    EXPECT_TRUE(MFnDependencyNode(node("sc")).hasAttribute("targetScale"));
    EXPECT_TRUE(MFnDependencyNode(node("pv")).hasAttribute("ps"));
    EXPECT_TRUE(MFnDependencyNode(node("pv")).hasAttribute("constraintTranslate"));
    EXPECT_TRUE(MFnDependencyNode(node("la")).hasAttribute("twist"));
    EXPECT_TRUE(MFnDependencyNode(node("la")).hasAttribute("aimVector"));
    MObject matrix;
    // Nothing is connected to ps, yet reading it must still give a matrix data object and not
    // fail.
    ASSERT_TRUE(plug("pv", "ps").getValue(matrix));
    EXPECT_TRUE(matrix.hasFn(MFn::kMatrixData));
}

} // namespace
