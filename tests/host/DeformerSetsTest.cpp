// Components, deformer sets, deformer weights and blend shape targets.
#include <string>

#include "HostFixture.h"
#include "MDoubleArray.h"
#include "MFloatArray.h"
#include "MFnBlendShapeDeformer.h"
#include "MFnSet.h"
#include "MFnSkinCluster.h"
#include "MFnWeightGeometryFilter.h"
#include "MFnWireDeformer.h"
#include "MItGeometry.h"
#include "MPlug.h"

namespace {

// Reads deformer data through the function sets from nodes that are created and wired by hand with
// createNode, connectAttr and setAttr, so each stored list is known exactly. The shared mesh holds
// its set membership as a list of point numbers on its own object group, which is connected to the
// set. A test gets a path and a component from the set, and hands both to the iterator or to a
// weight query. The order of the list therefore decides the order of visited points and returned
// weights.
class DeformerSetsTest : public HostTest {
protected:
    // A four-point mesh deformed by cl1, whose set holds points 3 and 1 of it.
    void SetUp() override {
        // An override replaces the base class's preparation, so it has to be called, and before
        // the first command.
        HostTest::SetUp();
        // Each point's x equals its number, so a position also tells which point was read. In the
        // membership list the leading 2 is the length, and 3 and 1 are the points. They are out of
        // order on purpose, to show whether something sorts them.
        mel("createNode transform -n m; createNode mesh -n mShape -p m;"
            "setAttr mShape.cp[0] 0 0 0; setAttr mShape.cp[1] 1 0 0; setAttr mShape.cp[2] 2 0 0; setAttr mShape.cp[3] 3 0 0;"
            "createNode cluster -n cl1; connectAttr cl1.outputGeometry[0] mShape.inGeometry;"
            "createNode objectSet -n cl1Set; connectAttr cl1.message cl1Set.usedBy;"
            "setAttr mShape.instObjGroups[0].objectGroups[0].objectGrpCompList -type Int32Array 2 3 1;"
            "connectAttr mShape.instObjGroups[0].objectGroups[0] cl1Set.dagSetMembers[0];");
    }
    MDagPath Path(const char* name) {
        MDagPath path;
        MDagPath::getAPathTo(node(name), path);
        return path;
    }
};

TEST_F(DeformerSetsTest, SetMembersCarryTheirPointsAndTheIteratorVisitsOnlyThose) {
    MSelectionList members;
    ASSERT_TRUE(MFnSet(node("cl1Set")).getMembers(members, true));
    ASSERT_EQ(members.length(), 1u);
    MDagPath path;
    MObject component;
    ASSERT_TRUE(members.getDagPath(0, path, component));
    EXPECT_EQ(std::string(path.partialPathName().asChar()), "mShape");
    EXPECT_EQ(component.apiType(), MFn::kSingleIndexedComponent);
    std::string visited;
    // Writes each stop as number@x. The expected text keeps the order of the list, 3 before 1, and
    // leaves out points 0 and 2.
    for (MItGeometry it(path, component); !it.isDone(); it.next())
        visited += std::to_string(it.index()) + "@" + std::to_string(static_cast<int>(it.position().x)) + " ";
    EXPECT_EQ(visited, "3@3 1@1 ");
}

TEST_F(DeformerSetsTest, FlatteningReplacesANestedSetByItsMembers) {
    // The outer set holds a set and a plain transform, so flattening has one member to open and
    // one to pass through.
    mel("createNode objectSet -n outer; createNode transform -n loose;"
        "connectAttr cl1Set.message outer.dnSetMembers[0]; connectAttr loose.message outer.dnSetMembers[1];");
    MSelectionList flat, nested;
    ASSERT_TRUE(MFnSet(node("outer")).getMembers(flat, true));
    ASSERT_TRUE(MFnSet(node("outer")).getMembers(nested, false));
    // Both lists have two entries, as cl1Set holds a single shape; only the first entry tells them
    // apart.
    ASSERT_EQ(flat.length(), 2u);
    MDagPath path;
    ASSERT_TRUE(flat.getDagPath(0, path));
    EXPECT_EQ(path.node(), node("mShape"));
    ASSERT_EQ(nested.length(), 2u);
    MObject first;
    nested.getDependNode(0, first);
    EXPECT_EQ(first, node("cl1Set"));
}

TEST_F(DeformerSetsTest, AnIteratorComponentIsTheCurrentPointAlone) {
    MItGeometry it(Path("mShape"));
    // Moves off point 0, so a component that ignored the current position would be noticed.
    it.next();
    MObject one = it.component();
    MItGeometry single(Path("mShape"), one);
    ASSERT_FALSE(single.isDone());
    EXPECT_EQ(single.index(), 1);
    single.next();
    EXPECT_TRUE(single.isDone());
    // Runs to the end with an empty body, since the check below needs an iterator with no current
    // point.
    for (; !it.isDone(); it.next()) {
    }
    MStatus status;
    // Past the end there is no point to describe, so the component is null and the status reports
    // the failure.
    EXPECT_TRUE(it.component(&status).isNull());
    EXPECT_FALSE(status);
}

TEST_F(DeformerSetsTest, ClusterWeightsAreReadByPointAndDefaultToOne) {
    // The list covers points 0 and 1 only, while the set holds 3 and 1; one of them has a stored
    // weight and the other has none.
    mel("setAttr cl1.weightList[0] -type doubleArray 2 0.1 0.2;");
    MSelectionList members;
    MFnSet(node("cl1Set")).getMembers(members, true);
    MDagPath path;
    MObject component;
    members.getDagPath(0, path, component);
    MFloatArray weights;
    ASSERT_TRUE(MFnWeightGeometryFilter(node("cl1")).getWeights(path, component, weights));
    ASSERT_EQ(weights.length(), 2u);
    EXPECT_FLOAT_EQ(weights[0], 1.0f);  // point 3: past the list
    EXPECT_FLOAT_EQ(weights[1], 0.2f);  // point 1
    // A listed number the mesh does not have gets no weight, as the iterator skips it.
    mel("setAttr mShape.instObjGroups[0].objectGroups[0].objectGrpCompList -type Int32Array 3 3 9 1;");
    // The members are fetched again because the component from before was built from the old list.
    MFnSet(node("cl1Set")).getMembers(members, true);
    members.getDagPath(0, path, component);
    ASSERT_TRUE(MFnWeightGeometryFilter(node("cl1")).getWeights(path, component, weights));
    // The list now names 3, 9 and 1, but a mesh of four points has no 9, so two weights come back.
    // Keeping them in step with the iterator lets a caller pair the two by position.
    EXPECT_EQ(weights.length(), 2u);
    mel("createNode mesh -n other;");
    // The cluster does not deform this mesh, so the query has to fail and not fall back to weights
    // of one.
    EXPECT_FALSE(MFnWeightGeometryFilter(node("cl1")).getWeights(Path("other"), MObject(), weights));
}

TEST_F(DeformerSetsTest, SkinWeightsComeOnePerInfluenceForEachPoint) {
    // The skin stores its weights as one flat list, one number for each influence of each point:
    // 0.25 and 0.75 belong to point 0, and 1 is the first weight of point 1. The list stops before
    // the second one.
    mel("createNode transform -n s; createNode mesh -n sShape -p s; setAttr sShape.cp[0] 0 0 0; setAttr sShape.cp[1] 1 0 0;"
        "createNode joint -n j0; createNode joint -n j1; createNode skinCluster -n skin1;"
        "connectAttr j0.worldMatrix[0] skin1.matrix[0]; connectAttr j1.worldMatrix[0] skin1.matrix[1];"
        "connectAttr skin1.outputGeometry[0] sShape.inGeometry;"
        "setAttr skin1.weightList[0] -type doubleArray 3 0.25 0.75 1;");
    MFnSkinCluster skin(node("skin1"));
    MDoubleArray weights;
    unsigned influences = 0;
    ASSERT_TRUE(skin.getWeights(Path("sShape"), MObject(), weights, influences));
    EXPECT_EQ(influences, 2u);
    // Two points with two influences give four weights even though only three are stored; the gap
    // reads as zero, unlike a cluster's, which reads as one.
    ASSERT_EQ(weights.length(), 4u);
    EXPECT_EQ(weights[0], 0.25);
    EXPECT_EQ(weights[1], 0.75);
    EXPECT_EQ(weights[2], 1.0);
    EXPECT_EQ(weights[3], 0.0);  // past the stored list
    MItGeometry it(Path("sShape"));
    it.next();
    // With a component the result starts at its first point, so the weights of point 1 are at
    // index 0.
    ASSERT_TRUE(skin.getWeights(Path("sShape"), it.component(), weights, influences));
    ASSERT_EQ(weights.length(), 2u);
    EXPECT_EQ(weights[0], 1.0);
}

TEST_F(DeformerSetsTest, BlendWeightsMoveTheBaseTowardsTargetsAndDeletedTargetsKeepTheirOffsets) {
    // Target 0 is a connected mesh at z 4. Target 1 has no mesh, only a stored offset of 0 2 0,
    // where the leading 3 is the length of the array. The two move the point along different axes,
    // so their effects can be told apart.
    mel("createNode transform -n b; createNode mesh -n bShape -p b; setAttr bShape.cp[0] 0 0 0;"
        "createNode mesh -n t0; setAttr t0.cp[0] 0 0 4; createNode blendShape -n blend1;"
        "connectAttr blend1.outputGeometry[0] bShape.inGeometry; connectAttr t0.outGeometry blend1.inputTarget[0];"
        "setAttr blend1.inputTargetOffsets[1] -type doubleArray 3 0 2 0;"
        "setAttr blend1.weight[0] 0.5; setAttr blend1.weight[1] 0;");
    MFnBlendShapeDeformer blend(node("blend1"));
    // Makes a new iterator at each call so that the position is read after the latest weight
    // change.
    auto point = [&] { return MItGeometry(Path("bShape")).position(); };
    // Half of the way from z 0 to z 4.
    EXPECT_EQ(point().z, 2.0);
    ASSERT_TRUE(blend.setWeight(1, 1.0f));
    EXPECT_EQ(point().y, 2.0);
    EXPECT_EQ(blend.numWeights(), 2u);
    MObjectArray bases, targets;
    ASSERT_TRUE(blend.getBaseObjects(bases));
    ASSERT_EQ(bases.length(), 1u);
    ASSERT_TRUE(blend.getTargets(bases[0], 0, targets));
    ASSERT_EQ(targets.length(), 1u);
    EXPECT_EQ(targets[0], node("t0"));
    ASSERT_TRUE(blend.getTargets(bases[0], 1, targets));
    // The call succeeds with an empty list: the target exists, but no mesh is left to return.
    EXPECT_EQ(targets.length(), 0u);
    // The mesh t0 is a target and not a base, so asking for its targets fails.
    EXPECT_FALSE(blend.getTargets(node("t0"), 0, targets));
    // Only weights 0 and 1 exist, and setting a third is refused instead of adding it.
    EXPECT_FALSE(blend.setWeight(2, 1.0f));
}

TEST_F(DeformerSetsTest, WireSettingsArePerWireAndGlobal) {
    // Scale and drop-off are indexed by wire, while the crossing effect is one value for the whole
    // deformer.
    mel("createNode nurbsCurve -n c0; createNode wire -n wire1; connectAttr c0.outGeometry wire1.deformedWire[0];"
        "setAttr wire1.wireScale[0] 2; setAttr wire1.wireDropoff[0] 3; setAttr wire1.crossingEffect 0.5;");
    MFnWireDeformer wire(node("wire1"));
    EXPECT_EQ(wire.wireScale(0), 2.0);
    EXPECT_EQ(wire.wireDropOffDistance(0), 3.0);
    EXPECT_EQ(wire.crossingEffect(), 0.5);
    MStatus status;
    // Only wire 0 exists, so the returned number means nothing here and the status has to report
    // the failure.
    wire.wireScale(1, &status);
    EXPECT_FALSE(status);
}

// The settings the deformer writers read answer to both names.
TEST_F(DeformerSetsTest, DeformerSettingsAnswerToTheirLongAndShortNames) {
    // Short names are unique only within a node type: dp is damping on a jiggle but
    // dropoffPosition on a waveHandle, and md and it also differ between types. Each row therefore
    // names its type.
    const struct {
        const char *type, *longName, *shortName;
    } cases[] = {
        {"wrap", "dropoff", "dr"},           {"wrap", "smoothness", "smt"},      {"wrap", "weightThreshold", "wt"},
        {"wrap", "maxDistance", "md"},       {"wrap", "influenceType", "it"},    {"wrap", "nurbsSamples", "ns"},
        {"wrap", "geomMatrix", "gm"},        {"sculpt", "mode", "mo"},           {"sculpt", "insideMode", "im"},
        {"sculpt", "maximumDisplacement", "md"}, {"sculpt", "dropoffType", "dt"}, {"sculpt", "dropoffDistance", "dd"},
        {"sculpt", "startPosition", "sp"},   {"jiggle", "enable", "ebl"},        {"jiggle", "ignoreTransform", "it"},
        {"jiggle", "forceAlongNormal", "fan"}, {"jiggle", "forceOnTangent", "fot"}, {"jiggle", "motionMultiplier", "mm"},
        {"jiggle", "stiffness", "sf"},       {"jiggle", "damping", "dp"},        {"jiggle", "jiggleWeight", "jw"},
        {"jiggle", "directionBias", "bias"}, {"wire", "wireScale", "ws"},        {"wire", "wireDropoff", "wdo"},
        {"bendHandle", "curvature", "crv"},  {"waveHandle", "dropoffPosition", "dp"}, {"flareHandle", "startFlareZ", "sfz"},
    };
    for (const auto& c : cases) {
        // The name probe is used again for each row, so the node before it has to be gone.
        vrqhost::resetScene();
        mel(std::string("createNode ") + c.type + " -n probe;");
        MFnDependencyNode fn(node("probe"));
        MStatus byLong, byShort;
        const MPlug a = fn.findPlug(c.longName, &byLong), b = fn.findPlug(c.shortName, &byShort);
        // Both lookups have to succeed before the plugs are compared, as two failed ones would say
        // nothing about the names.
        ASSERT_TRUE(byLong) << c.type << "." << c.longName;
        ASSERT_TRUE(byShort) << c.type << "." << c.shortName;
        EXPECT_EQ(a, b) << c.type << "." << c.longName;
    }
}

} // namespace
