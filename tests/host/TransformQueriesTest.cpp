// What the transform writer asks of transforms and DAG nodes: the local transformation,
// limits, rotation orders, bounding boxes, and the world as the parent of root nodes.
#include "HostFixture.h"

#include "MBoundingBox.h"
#include "MFnTransform.h"
#include "MQuaternion.h"

namespace {

// Checks what transforms and DAG nodes report about themselves against channels set through mel,
// with numbers that can be worked out by hand. transformOf attaches a transform function set to a
// named node, and the tests then read matrices, limits, rotation order, rotation and bounding
// boxes from it. Several tests also ask for the edge answers: an unattached set, a limit type out
// of range, an empty box, and the world above the root nodes.
MFnTransform transformOf(const std::string& name) {
    return MFnTransform(HostTest::node(name));
}

TEST_F(HostTest, TransformationIsTheLocalMatrixOfTheChannels) {
    // The parent's scale of 2 is there to show up in any result that is in world space by mistake.
    mel("createNode transform -n p; setAttr p.scale 2 2 2;"
        "createNode transform -n c -p p; setAttr c.translate 1 2 3; setAttr c.rotate 0 90 0; setAttr c.scale 1 3 1;");
    MStatus status;
    const MMatrix local = transformOf("c").transformation(&status).asMatrix();
    ASSERT_TRUE(status);
    MDagPath child, parent;
    ASSERT_TRUE(transformOf("c").getPath(child));
    ASSERT_TRUE(transformOf("p").getPath(parent));
    // With row vectors a child's world matrix is local * parent, so multiplying by the parent's
    // inverse on the right leaves the local matrix.
    EXPECT_TRUE(local.isEquivalent(child.inclusiveMatrix() * parent.inclusiveMatrixInverse(), 1e-9));
    // Translation sits in row 3. In world space this entry would be 2, as the parent doubles the
    // 1.
    EXPECT_DOUBLE_EQ(local(3, 0), 1.0);
    // A turn about Y leaves the Y axis alone, so the entry is the plain Y scale of 3; with the
    // parent's scale it would be 6.
    EXPECT_NEAR(local(1, 1), 3.0, 1e-12);
    // An unattached set still returns a usable identity, so the failure shows only in the status.
    EXPECT_FALSE(MFnTransform().transformation(&status).asMatrix() != MMatrix::identity);
    EXPECT_FALSE(status);
}

TEST_F(HostTest, LimitsAreAttributePairsInTheHostsLimitOrder) {
    mel("createNode transform -n t;"
        "setAttr t.maxTransYLimitEnable 1; setAttr t.maxTransYLimit 4.5;"
        "setAttr t.minRotZLimitEnable 1; setAttr t.minRotZLimit -45;"
        "setAttr t.minShearXZLimitEnable 1;");
    MFnTransform fn = transformOf("t");
    MStatus status;
    EXPECT_TRUE(fn.isLimited(MFnTransform::kTranslateMaxY, &status));
    EXPECT_TRUE(status);
    EXPECT_DOUBLE_EQ(fn.limitValue(MFnTransform::kTranslateMaxY), 4.5);
    EXPECT_FALSE(fn.isLimited(MFnTransform::kTranslateMinY));
    EXPECT_TRUE(fn.isLimited(MFnTransform::kRotateMinZ));
    // Set as -45 degrees and read as -pi/4. The tolerance covers the rounded constant.
    EXPECT_NEAR(fn.limitValue(MFnTransform::kRotateMinZ), -0.785398163, 1e-8);  // held in radians
    EXPECT_TRUE(fn.isLimited(MFnTransform::kShearMinXZ));
    // A limit value can be read whether or not the limit is enabled, so callers need isLimited to
    // know if it applies.
    EXPECT_DOUBLE_EQ(fn.limitValue(MFnTransform::kScaleMaxZ), 1.0);  // default, not enabled
    EXPECT_FALSE(fn.isLimited(MFnTransform::kScaleMaxZ));
    // Scale, shear, rotate and translate, with three axes and a min and max each, make 24 types
    // numbered 0 to 23, so 24 is the first one out of range.
    fn.isLimited(static_cast<MFnTransform::LimitType>(24), &status);
    EXPECT_FALSE(status);
}

// A limit stands at one place on every transform: reading all of them on many transforms
// looks no name up once the type's places are known, and each node's own values still show.
TEST_F(HostTest, LimitReadsLookNoNameUpPerTransform) {
    mel("createNode transform -n first; createNode transform -n second; createNode transform -n third;"
        "setAttr third.maxScaleZLimitEnable 1; setAttr third.maxScaleZLimit 7;");
    // Reads both halves of each limit and returns how many are enabled. The loop relies on the
    // enum running without gaps from kScaleMinX to kTranslateMaxZ.
    auto readAll = [](const std::string& name) {
        MFnTransform fn = transformOf(name);
        int limited = 0;
        for (int type = MFnTransform::kScaleMinX; type <= MFnTransform::kTranslateMaxZ; ++type) {
            MStatus status;
            const auto limit = static_cast<MFnTransform::LimitType>(type);
            if (fn.isLimited(limit, &status)) ++limited;
            EXPECT_TRUE(status);
            fn.limitValue(limit, &status);
            EXPECT_TRUE(status);
        }
        return limited;
    };
    // This pass must come before the counter is read, because it is the one allowed to look names
    // up.
    EXPECT_EQ(readAll("first"), 0);
    const std::uint64_t before = vrqhost::workCounts().nameLookups;
    EXPECT_EQ(readAll("second"), 0);
    EXPECT_EQ(readAll("third"), 1);
    // The span also includes transformOf finding the nodes, so that search must not move this
    // counter either.
    EXPECT_EQ(vrqhost::workCounts().nameLookups, before);
    // Only third has a limit of its own; a value remembered from first along with the place would
    // show up here.
    EXPECT_DOUBLE_EQ(transformOf("third").limitValue(MFnTransform::kScaleMaxZ), 7.0);
}

TEST_F(HostTest, RotationOrderOutsideItsWordsIsInvalid) {
    // The channel counts its orders from 0, so 5 is the sixth and last, and 7 matches none.
    mel("createNode transform -n t; setAttr t.rotateOrder 5;");
    EXPECT_EQ(transformOf("t").rotationOrder(), MTransformationMatrix::kZYX);
    mel("setAttr t.rotateOrder 7;");
    EXPECT_EQ(transformOf("t").rotationOrder(), MTransformationMatrix::kInvalid);
}

TEST_F(HostTest, BoundingBoxOfShapePointsAndOfTransformsInTheirOwnSpace) {
    // Under xf the points' x range of -1 to 1 is scaled to -2 to 2 and moved to 8 to 12, while y
    // and z stay as they are.
    mel("createNode transform -n top; createNode transform -n xf -p top; setAttr xf.translate 10 0 0;"
        "setAttr xf.scale 2 1 1; createNode mesh -n m -p xf;"
        "setAttr m.cp[0] -1 0 0; setAttr m.cp[1] 1 2 3; createNode locator -n l -p top;");
    MStatus status;
    const MBoundingBox shape = MFnDagNode(node("m")).boundingBox(&status);
    ASSERT_TRUE(status);
    EXPECT_EQ(shape.min(), MPoint(-1, 0, 0));
    EXPECT_EQ(shape.max(), MPoint(1, 2, 3));
    const MBoundingBox top = MFnDagNode(node("top")).boundingBox();
    // The locator under top has an empty box and must be skipped. Merged in as a point at the
    // origin, it would pull the minimum x from 8 down to 0.
    EXPECT_EQ(top.min(), MPoint(8, 0, 0));
    EXPECT_EQ(top.max(), MPoint(12, 2, 3));
    const MBoundingBox empty = MFnDagNode(node("l")).boundingBox();
    // An empty box reports its minimum as the origin, so only isEmpty tells it from a box that
    // really touches that point.
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.min(), MPoint(0, 0, 0));
}

TEST_F(HostTest, TheWorldAttachesWithAnIdentityPath) {
    mel("createNode transform -n root;");
    MStatus status;
    // The parent of a node at the top of the scene is the world, and a function set can attach to
    // it like any other DAG node.
    MFnDagNode world(MFnDagNode(node("root")).parent(0), &status);
    ASSERT_TRUE(status);
    MDagPath path;
    ASSERT_TRUE(world.getPath(path));
    EXPECT_TRUE(path.isValid());
    // A valid path of length 0: validity cannot be judged from the length or from the name, which
    // is empty as well.
    EXPECT_EQ(path.length(), 0u);
    EXPECT_EQ(path.node().apiType(), MFn::kWorld);
    EXPECT_EQ(path.inclusiveMatrix(), MMatrix::identity);
    EXPECT_EQ(path.inclusiveMatrixInverse(&status), MMatrix::identity);
    EXPECT_TRUE(status);
    EXPECT_STREQ(path.fullPathName().asChar(), "");
    ASSERT_EQ(path.childCount(), 1u);
    EXPECT_EQ(path.child(0), node("root"));
    EXPECT_EQ(world.childCount(), 1u);
    // Fails only if a null parent comes back with a success status. The && makes sure the status
    // is read after the call has written it.
    EXPECT_FALSE(world.parent(0, &status).isNull() && status);
}

TEST_F(HostTest, QuaternionOfAScaledMatrixIsItsRotation) {
    mel("createNode transform -n t; setAttr t.rotate 0 0 90; setAttr t.scale 3 2 5;");
    MQuaternion q;
    // Assigning a matrix has to take the uneven scale out first, or the result would not match the
    // rotation read from the channels.
    q = transformOf("t").transformation().asMatrix();
    MQuaternion expected;
    ASSERT_TRUE(transformOf("t").getRotation(expected));
    EXPECT_TRUE(q.isEquivalent(expected, 1e-9));
}

TEST_F(HostTest, ExactKind904IsAConstraintType) {
    mel("createNode constraint -n c;");
    EXPECT_EQ(node("c").apiType(), MFn::kConstraint);
    // A constraint also answers as a transform, so code that tests for kTransform alone will meet
    // constraints too.
    EXPECT_TRUE(node("c").hasFn(MFn::kTransform));
}

}  // namespace
