// Function sets over transforms, joints, cameras, deformers and curves, and the graph walk.
#include <cmath>

#include "HostFixture.h"
#include "MAnimControl.h"
#include "MDagPathArray.h"
#include "MFnAnimCurve.h"
#include "MFnCamera.h"
#include "MFnIkJoint.h"
#include "MFnSkinCluster.h"
#include "MFnTransform.h"
#include "MFnWireDeformer.h"
#include "MItDependencyGraph.h"
#include "MPlugArray.h"

namespace {

using Order = MTransformationMatrix::RotationOrder;

// Runs the same round trip once for each rotation order, with the order as the test parameter. The
// tests after it follow one pattern: a short MEL script builds nodes, a function set or graph walk
// is attached to one of them, and its answers are compared with values worked out by hand or with
// the plugs. Several also attach a function set to a node of the wrong kind and expect a failed
// status.
class EulerRoundTrip : public ::testing::TestWithParam<Order> {};

std::string OrderName(const ::testing::TestParamInfo<Order>& info) {
    // The names must stay in the enum's order, since the parameter's distance from kXYZ picks the
    // entry. They become part of the test names, where gtest accepts only letters, digits and
    // underscores.
    static const char* const kNames[] = {"XYZ", "YZX", "ZXY", "XZY", "YXZ", "ZYX"};
    return kNames[info.param - MTransformationMatrix::kXYZ];
}

TEST_P(EulerRoundTrip, QuaternionGivesBackTheSameRotation) {
    const double angleSets[][3] = {{0.3, -0.7, 1.1}, {2.5, 0.2, -2.9}, {-1.0, 1.2, 0.4}, {0, 0, 0}};
    for (auto& a : angleSets) {
        MQuaternion q = MFnTransform::eulerToQuaternion(a, GetParam());
        double back[3];
        MFnTransform::quaternionToEuler(q, GetParam(), back);
        // The angles themselves are not compared, because different triples can describe one
        // rotation. Turning them back into a quaternion compares what they do.
        MQuaternion again = MFnTransform::eulerToQuaternion(back, GetParam());
        EXPECT_TRUE(q.isEquivalent(again, 1e-9)) << "order " << GetParam() << " angles " << a[0] << " " << a[1] << " " << a[2];
        EXPECT_TRUE(q.asMatrix().isEquivalent(again.asMatrix(), 1e-9));
    }
}

INSTANTIATE_TEST_SUITE_P(AllOrders, EulerRoundTrip,
                         ::testing::Values(MTransformationMatrix::kXYZ, MTransformationMatrix::kYZX,
                                           MTransformationMatrix::kZXY, MTransformationMatrix::kXZY,
                                           MTransformationMatrix::kYXZ, MTransformationMatrix::kZYX),
                         OrderName);

TEST(Quaternion, ProductAppliesTheLeftOneFirst) {
    double rx[3] = {M_PI / 2, 0, 0}, rz[3] = {0, 0, M_PI / 2};
    MQuaternion qx = MFnTransform::eulerToQuaternion(rx, MTransformationMatrix::kXYZ);
    MQuaternion qz = MFnTransform::eulerToQuaternion(rz, MTransformationMatrix::kXYZ);
    // The quaternion product must match the matrix product in the same order, with points as row
    // vectors on the left.
    EXPECT_TRUE((qx * qz).asMatrix().isEquivalent(qx.asMatrix() * qz.asMatrix(), 1e-12));
    // (0,1,0) turned about x onto +z, then about z stays on +z.
    MPoint p = MPoint(0, 1, 0) * (qx * qz).asMatrix();
    // The reverse order would give a different answer: about z first, the point goes to -x, which
    // the turn about x leaves alone, so z would be 0.
    EXPECT_NEAR(p.z, 1.0, 1e-12);
    // A quaternion and its negative are the same rotation, so the comparison has to accept either
    // sign.
    EXPECT_TRUE(MQuaternion(0, 0, 0, -1).isEquivalent(MQuaternion::identity));
}

TEST_F(HostTest, TransformFunctionSetReadsAndWritesChannels) {
    mel("createNode transform -n t; setAttr t.translate 1 2 3; setAttr t.rotate 30 40 50; setAttr t.rotateOrder 2;"
        "setAttr t.scale 2 3 4; setAttr t.rotateAxis 0 90 0; setAttr t.rotatePivot 1 1 1;");
    MStatus s;
    MFnTransform fn(node("t"), &s);
    ASSERT_TRUE(s);
    EXPECT_EQ(fn.translation(MSpace::kTransform).y, 2.0);
    // The attribute counts its orders from 0, so the 2 set above is the third one, ZXY.
    EXPECT_EQ(fn.rotationOrder(), MTransformationMatrix::kZXY);
    double scale[3];
    ASSERT_TRUE(fn.getScale(scale));
    EXPECT_EQ(scale[2], 4.0);
    EXPECT_EQ(fn.rotatePivot(MSpace::kTransform).x, 1.0);
    MQuaternion q;
    ASSERT_TRUE(fn.getRotation(q, MSpace::kTransform));
    double r[3] = {30 * M_PI / 180, 40 * M_PI / 180, 50 * M_PI / 180};
    // The rotation read back is made of the rotate channels alone. The 90 degrees of rotateAxis
    // set above are not in it and come from rotateOrientation instead.
    EXPECT_TRUE(q.isEquivalent(MFnTransform::eulerToQuaternion(r, MTransformationMatrix::kZXY), 1e-12));
    MQuaternion ro = fn.rotateOrientation(MSpace::kTransform);
    // A 90 degree turn about y has sin 45 degrees, the square root of 0.5, as its y part. The sign
    // is dropped because both signs mean the same turn.
    EXPECT_NEAR(std::fabs(ro.y), std::sqrt(0.5), 1e-12);
    // Writing a quaternion keeps the order and gives the same rotation back.
    MQuaternion target = MFnTransform::eulerToQuaternion(r, MTransformationMatrix::kXYZ);
    // The target was made from XYZ angles while the node uses ZXY, so the channels must receive
    // other angles to give the same rotation.
    ASSERT_TRUE(fn.setRotation(target, MSpace::kTransform));
    ASSERT_TRUE(fn.getRotation(q));
    EXPECT_TRUE(q.isEquivalent(target, 1e-9));
    // The time node is no transform, so attaching must report failure through the status.
    MFnTransform notOne(node("time1"), &s);
    EXPECT_FALSE(s);
}

TEST_F(HostTest, JointOrientationIsAQuaternion) {
    mel("createNode joint -n j; setAttr j.jointOrient 0 0 90;");
    MFnIkJoint fn(node("j"));
    MQuaternion q;
    ASSERT_TRUE(fn.getOrientation(q));
    EXPECT_NEAR(q.z, std::sqrt(0.5), 1e-12);
    // A default quaternion is the identity, which has to come back as three zero angles.
    ASSERT_TRUE(fn.setOrientation(MQuaternion()));
    EXPECT_EQ(melStrings("getAttr j.jointOrient"), (std::vector<std::string>{"0", "0", "0"}));
    MStatus s;
    MFnIkJoint(node("time1"), &s);
    EXPECT_FALSE(s);
}

TEST_F(HostTest, CameraKnowsWhetherItIsOrthographic) {
    mel("createNode camera -n persp; createNode camera -n top; setAttr top.orthographic 1;");
    EXPECT_FALSE(MFnCamera(node("persp")).isOrtho());
    EXPECT_TRUE(MFnCamera(node("top")).isOrtho());
}

TEST_F(HostTest, SkinClusterInfluencesAndUpstreamHistory) {
    // The elbow is connected to matrix[1] before the root is connected to matrix[0]. This lets the
    // checks tell index order from connection order.
    mel("createNode joint -n root; createNode joint -n elbow -p root;"
        "createNode transform -n body; createNode mesh -n bodyShape -p body; createNode mesh -n bodyOrig -p body;"
        "setAttr bodyOrig.io 1; createNode skinCluster -n skin1; createNode objectSet -n skin1Set;"
        "connectAttr elbow.worldMatrix[0] skin1.matrix[1]; connectAttr root.worldMatrix[0] skin1.matrix[0];"
        "connectAttr bodyOrig.outGeometry skin1.input[0].inputGeometry; connectAttr skin1.outputGeometry[0] bodyShape.inGeometry;"
        "connectAttr skin1.message skin1Set.usedBy;");
    MDagPathArray influences;
    // Influences follow the matrix index, so root comes first although it was connected second.
    ASSERT_EQ(MFnSkinCluster(node("skin1")).influenceObjects(influences), 2u);
    EXPECT_STREQ(influences[0].fullPathName().asChar(), "|root");
    EXPECT_STREQ(influences[1].fullPathName().asChar(), "|root|elbow");
    // The set is found through the link from the deformer's message to the set's usedBy.
    EXPECT_EQ(MFnSkinCluster(node("skin1")).deformerSet(), node("skin1Set"));
    std::vector<std::string> upstream;
    for (MItDependencyGraph it(node("bodyShape")); !it.isDone(); it.next())
        upstream.push_back(MFnDependencyNode(it.currentItem()).name().asChar());
    // The walk starts with the node it was given and takes the inputs of skin1 in the order they
    // were connected, so elbow comes before root here, unlike in the influence list.
    EXPECT_EQ(upstream, (std::vector<std::string>{"bodyShape", "skin1", "elbow", "root", "bodyOrig"}));
    std::vector<std::string> filters;
    // The filter limits what is reported and not where the walk goes: it passes through the mesh,
    // which does not match, to reach the skin cluster.
    for (MItDependencyGraph it(node("bodyShape"), MFn::kGeometryFilter); !it.isDone(); it.next())
        filters.push_back(MFnDependencyNode(it.currentItem()).name().asChar());
    EXPECT_EQ(filters, (std::vector<std::string>{"skin1"}));
    std::vector<std::string> downstream;
    for (MItDependencyGraph it(node("root"), MFn::kInvalid, MItDependencyGraph::kDownstream); !it.isDone(); it.next())
        downstream.push_back(MFnDependencyNode(it.currentItem()).name().asChar());
    // The elbow is missing although it is a child of root, because the walk follows connections
    // and not parenting.
    EXPECT_EQ(downstream, (std::vector<std::string>{"root", "skin1", "bodyShape", "skin1Set"}));
}

TEST_F(HostTest, WireDeformerListsItsCurvesAndGeometry) {
    // curveB is created first but plugged into index 1, so the checks below show that wires are
    // numbered by their index and not by creation.
    mel("createNode nurbsCurve -n curveB; createNode nurbsCurve -n curveA; createNode mesh -n target;"
        "createNode wire -n wire1; connectAttr curveA.outGeometry wire1.deformedWire[0];"
        "connectAttr curveB.outGeometry wire1.deformedWire[1]; connectAttr wire1.outputGeometry[0] target.inGeometry;");
    MFnWireDeformer fn(node("wire1"));
    ASSERT_EQ(fn.numWires(), 2u);
    EXPECT_EQ(fn.wire(0), node("curveA"));
    EXPECT_EQ(fn.wire(1), node("curveB"));
    MStatus s;
    // Two wires have the numbers 0 and 1, so 2 is the first one out of range.
    fn.wire(2, &s);
    EXPECT_FALSE(s);
    MObjectArray affected;
    fn.getAffectedGeometry(affected);
    ASSERT_EQ(affected.length(), 1u);
    EXPECT_EQ(affected[0], node("target"));
}

TEST_F(HostTest, AnimCurveKeysTangentsAndInfinity) {
    mel("createNode transform -n t; setKeyframe -at tx -t 1 -v 0 t; setKeyframe -at tx -t 10 -v 9 t;"
        "setKeyframe -at ry -t 1 -v 0 t;");
    MPlugArray src;
    ASSERT_TRUE(plug("t", "tx").connectedTo(src, true, false));
    MFnAnimCurve curve(src[0].node());
    // The type follows from the keyed attribute: a translation gives a time-to-length curve, and
    // the rotation further down gives a time-to-angle curve.
    EXPECT_EQ(curve.animCurveType(), MFnAnimCurve::kAnimCurveTL);
    ASSERT_EQ(curve.numKeys(), 2u);
    EXPECT_EQ(curve.time(1).value(), 10.0);
    EXPECT_EQ(curve.time(1).unit(), MTime::kFilm);
    EXPECT_EQ(curve.value(1), 9.0);
    float x = 0, y = 0;
    // The last argument picks the incoming tangent when true, so this is the outgoing one. Its x
    // is in seconds: a third of nine frames is 3 frames, or 0.125 s at 24 frames per second.
    ASSERT_TRUE(curve.getTangent(0, x, y, false));
    EXPECT_FLOAT_EQ(x * 24, 3.0f) << "a third of the nine-frame segment";
    EXPECT_FLOAT_EQ(y / x, 24.0f) << "one unit per frame";
    EXPECT_FALSE(curve.getTangent(5, x, y, true));
    EXPECT_EQ(curve.postInfinityType(), MFnAnimCurve::kConstant);
    // Frame 14 lies 4 frames past the last key of a 9-frame curve from 0 to 9. Holding gives 9,
    // and going on at one unit per frame gives 13. A cycle lands on frame 5 with value 4, a
    // relative cycle adds the 9 already gained for 13, and oscillating runs back from 10 to frame
    // 6 with value 5.
    struct Case {
        MFnAnimCurve::InfinityType type;
        double frame, expected;
    } cases[] = {{MFnAnimCurve::kConstant, 14, 9},  {MFnAnimCurve::kLinear, 14, 13},
                 {MFnAnimCurve::kCycle, 14, 4},     {MFnAnimCurve::kCycleRelative, 14, 13},
                 {MFnAnimCurve::kOscillate, 14, 5}};
    for (auto& c : cases) {
        ASSERT_TRUE(curve.setPostInfinityType(c.type));
        EXPECT_NEAR(curve.evaluate(MTime(c.frame)), c.expected, 1e-9) << c.type;
        // The plug is evaluated at the current time, so the time must be set before it is read,
        // unlike evaluate, which is given its own.
        MAnimControl::setCurrentTime(MTime(c.frame));
        EXPECT_NEAR(plug("t", "tx").asDouble(), c.expected, 1e-9) << "the plug follows the curve, type " << c.type;
    }
    // The list is used again, so this call has to replace its contents; if it only added to them,
    // src[0] would still be the translation curve and the type check would fail.
    ASSERT_TRUE(plug("t", "ry").connectedTo(src, true, false));
    EXPECT_EQ(MFnAnimCurve(src[0].node()).animCurveType(), MFnAnimCurve::kAnimCurveTA);
    MStatus s;
    MFnAnimCurve notACurve(node("t"), &s);
    EXPECT_FALSE(s);
}

TEST_F(HostTest, TimeCurvesGiveTimesInTheUiUnitAndTangentsInSeconds) {
    mel("createNode animCurveTT -n warp;");
    MFnAnimCurve warp(node("warp"));
    ASSERT_TRUE(warp.addKey(MTime(2.0, MTime::kFilm), 0.5));  // output held in seconds
    ASSERT_TRUE(warp.addKey(MTime(8.0, MTime::kFilm), 1.0));
    MTime out;
    ASSERT_TRUE(warp.evaluate(MTime(2.0, MTime::kFilm), out));
    EXPECT_EQ(out.unit(), MTime::kFilm);
    // The first key holds 0.5 s, which is 12 frames of film.
    EXPECT_DOUBLE_EQ(out.value(), 12.0);
    EXPECT_EQ(warp.time(1).unit(), MTime::kFilm);
    EXPECT_DOUBLE_EQ(warp.time(1).value(), 8.0);
    float x = 0, y = 0;
    ASSERT_TRUE(warp.getTangent(1, x, y, true));
    EXPECT_FLOAT_EQ(x, 2.0f / 24.0f) << "a third of six frames, in seconds";
    // The output rises by 0.5 s over six frames, which are 0.25 s, so the slope is 2 and y is
    // twice x.
    EXPECT_FLOAT_EQ(y, x * (0.5f / 0.25f)) << "the slope per second";
    ASSERT_TRUE(MTime::setUIUnit(MTime::kPALFrame));
    // Half a second is film frame 12, past the last key at frame 8, so the curve holds its final 1
    // s.
    ASSERT_TRUE(warp.evaluate(MTime(0.5, MTime::kSeconds), out));
    EXPECT_EQ(out.unit(), MTime::kPALFrame);
    EXPECT_DOUBLE_EQ(out.value(), 25.0) << "past the last key the output holds at 1 s, in PAL frames";
    ASSERT_TRUE(warp.getTangent(1, x, y, true));
    EXPECT_FLOAT_EQ(x, 2.0f / 24.0f) << "the tangent stays in seconds whatever the UI unit";
    // The unit is set through a static call and outlives this test's objects, so it is put back to
    // the film rate the test began with.
    MTime::setUIUnit(MTime::kFilm);
}

TEST_F(HostTest, PlugInfoIsTheNodeAndTheAttributePath) {
    // There are two nodes called t, so the plug's text needs the parent to name one of them. The
    // weight and point are set at indices 2 and 7 with nothing before them, so the numbers shown
    // must be logical indices.
    mel("createNode transform -n grp; createNode transform -n t -p grp; createNode transform -n t;"
        "createNode blendShape -n bs; setAttr bs.weight[2] 1; createNode mesh -n m; setAttr m.pnts[7].pntx 1;");
    MPlug tx = plug("grp|t", "tx");
    EXPECT_EQ(tx.info().str(), "grp|t.translateX");
    EXPECT_EQ(tx.info().str(), tx.name().str());
    EXPECT_EQ(plug("bs", "weight").elementByLogicalIndex(2).info().str(), "bs.weight[2]");
    EXPECT_EQ(plug("m", "pnts").elementByLogicalIndex(7).child(0).info().str(), "m.pnts[7].pntx");
}

TEST_F(HostTest, DrivenKeysAreCurvesWithUnitlessInput) {
    const std::pair<const char*, MFnAnimCurve::AnimCurveType> kinds[] = {
        {"animCurveUA", MFnAnimCurve::kAnimCurveUA}, {"animCurveUL", MFnAnimCurve::kAnimCurveUL},
        {"animCurveUT", MFnAnimCurve::kAnimCurveUT}, {"animCurveUU", MFnAnimCurve::kAnimCurveUU}};
    for (const auto& kind : kinds) {
        mel(std::string("createNode ") + kind.first + " -n " + kind.first + "1;");
        const MObject curve = node(std::string(kind.first) + "1");
        EXPECT_TRUE(curve.hasFn(MFn::kAnimCurve)) << kind.first;
        // These curves count as animation curves but must not match a type whose input is time.
        EXPECT_FALSE(curve.hasFn(MFn::kAnimCurveTimeToUnitless)) << kind.first;
        EXPECT_EQ(MFnAnimCurve(curve).animCurveType(), kind.second) << kind.first;
    }
    mel("createNode transform -n driver; createNode transform -n driven; connectAttr animCurveUL1.output driven.tx;");
    MFnAnimCurve key(node("animCurveUL1"));
    // The key's time carries the plain input number as seconds, so these two keys stand for inputs
    // 0 and 2.
    ASSERT_TRUE(key.addKey(MTime(0.0, MTime::kSeconds), 5.0));
    ASSERT_TRUE(key.addKey(MTime(2.0, MTime::kSeconds), 7.0));
    // Frame 48 is 2 s at the film rate. A curve that wrongly followed the time would give the
    // second key's 7 instead of 5.
    MAnimControl::setCurrentTime(MTime(48.0));
    EXPECT_DOUBLE_EQ(plug("driven", "tx").asDouble(), 5.0) << "nothing feeds the input: it reads 0, not the time";
    mel("connectAttr driver.tx animCurveUL1.input; setAttr driver.tx 1;");
    // An input of 1 lies midway between the keys at 0 and 2, so the output is midway between 5 and
    // 7.
    EXPECT_DOUBLE_EQ(plug("driven", "tx").asDouble(), 6.0);
}

TEST_F(HostTest, DrivenCurvesReadTheirInput) {
    // A curve of this type normally runs on time. With a translation connected to its input, the
    // driver's 1 counts as 1 s, midway between the keys at 0 and 2 s, and gives 2.
    mel("createNode transform -n driver; createNode transform -n driven; createNode animCurveTU -n drive;"
        "connectAttr driver.tx drive.input; connectAttr drive.output driven.sx;");
    MFnAnimCurve curve(node("drive"));
    ASSERT_TRUE(curve.addKey(MTime(0.0, MTime::kSeconds), 1.0));
    ASSERT_TRUE(curve.addKey(MTime(2.0, MTime::kSeconds), 3.0));
    mel("setAttr driver.tx 1");
    EXPECT_DOUBLE_EQ(plug("driven", "sx").asDouble(), 2.0) << "the input is read as seconds";
}

}  // namespace

TEST_F(HostTest, DependencyWalkGivesThePathBackToItsRoot) {
    mel("createNode mesh -n bodyShape; createNode cluster -n near; createNode cluster -n far; createNode mesh -n source;"
        "connectAttr source.outGeometry far.input[0].inputGeometry;"
        "connectAttr far.outputGeometry[0] near.input[0].inputGeometry;"
        "connectAttr near.outputGeometry[0] bodyShape.inGeometry;");
    std::vector<std::string> paths;
    for (MItDependencyGraph it(node("bodyShape")); !it.isDone(); it.next()) {
        MObjectArray path;
        // The path begins at the node the walk stands on and ends at the root, so it grows by one
        // name at each step along this chain.
        ASSERT_TRUE(it.getNodePath(path));
        std::string names;
        for (const MObject& n : path.items()) names += std::string(names.empty() ? "" : " ") + MFnDependencyNode(n).name().asChar();
        paths.push_back(names);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"bodyShape", "near bodyShape", "far near bodyShape",
                                               "source far near bodyShape"}));
    // Nothing feeds source, so a single step ends the walk. Asking for a path then must fail and
    // leave the array empty.
    MItDependencyGraph done(node("source"));
    done.next();
    MObjectArray path;
    EXPECT_FALSE(done.getNodePath(path));
    EXPECT_EQ(path.length(), 0u);
}
