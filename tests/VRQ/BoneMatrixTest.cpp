// World, inverse and inverse-transpose matrices of bones and joints against
// hand-computed cases.
#include "TestSupport.h"

#include <cmath>

#include "VRQ/Bone.h"
#include "VRQ/Joint.h"
#include "VRQ/Matrix.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {

// Sine and cosine of 45 degrees. A quaternion holds half the angle, so (0, 0, kHalfRoot,
// kHalfRoot) turns by 90 degrees about z.
const float kHalfRoot = std::sqrt(0.5f);

::testing::AssertionResult Near(const XMatrix& actual, const float (&expected)[4][4]) {
    // The tolerance is absolute, and the first element outside it is named in the failure message,
    // row before column.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(actual.m[r][c] - expected[r][c]) > 1e-5f)
                return ::testing::AssertionFailure()
                       << "element [" << r << "][" << c << "] is " << actual.m[r][c] << ", expected " << expected[r][c];
    return ::testing::AssertionSuccess();
}

} // namespace

class BoneMatrixTest : public LibraryTest {};

TEST_F(BoneMatrixTest, TranslationGivesWorldInverseAndTranspose) {
    XModel model;
    XBone bone(&model);
    bone.SetTranslate(XVector3(1, 2, 3));
    bone.EvaluateWorldMatrices(XMatrix(), true);
    // Points are row vectors, so a translation sits in the fourth row. The inverse negates it, and
    // the transpose moves it to the fourth column.
    EXPECT_TRUE(Near(bone.GetWorld(false), {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}}));
    EXPECT_TRUE(Near(bone.GetInverse(false), {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-1, -2, -3, 1}}));
    EXPECT_TRUE(Near(bone.GetInverseTranspose(false), {{1, 0, 0, -1}, {0, 1, 0, -2}, {0, 0, 1, -3}, {0, 0, 0, 1}}));
    // The bind set changes only when stored.
    EXPECT_EQ(bone.GetWorld(true), XMatrix());
    bone.StoreBindPoseMatrices();
    EXPECT_EQ(bone.GetWorld(true), bone.GetWorld(false));
}

TEST_F(BoneMatrixTest, BoneLocalMatrixFactors) {
    XModel model;
    // 90 degrees about z around the pivot (1, 0, 0).
    XBone pivoted(&model);
    // The origin shows the pivot at work: relative to the pivot it is (-1, 0, 0), the turn makes
    // that (0, -1, 0), and adding the pivot back gives (1, -1, 0), the fourth row.
    pivoted.SetRotatePivot(XVector3(1, 0, 0));
    pivoted.SetRotation(XQuaternion(0, 0, kHalfRoot, kHalfRoot));
    pivoted.EvaluateWorldMatrices(XMatrix(), false);
    EXPECT_TRUE(Near(pivoted.GetWorld(false), {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {1, -1, 0, 1}}));

    XBone sheared(&model);
    // The x part of the shear lands in row 1, column 0, so the point (0, 1, 0) moves to (0.5, 1,
    // 0).
    sheared.SetShearing(XVector3(0.5f, 0, 0));
    sheared.EvaluateWorldMatrices(XMatrix(), false);
    EXPECT_TRUE(Near(sheared.GetLocal(false), {{1, 0, 0, 0}, {0.5f, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));

    // Scale about a pivot, then the pivot translates.
    XBone scaled(&model);
    // The origin is (-1, 0, 0) from the pivot, scales to (-2, 0, 0) and returns to (-1, 0, 0). The
    // two pivot translates then add (0, 1, 0) and (0, 0, 1), which gives (-1, 1, 1).
    scaled.SetScalePivot(XVector3(1, 0, 0));
    scaled.SetScale(XVector3(2, 2, 2));
    scaled.SetScalePivotTranslate(XVector3(0, 1, 0));
    scaled.SetRotatePivotTranslate(XVector3(0, 0, 1));
    scaled.EvaluateWorldMatrices(XMatrix(), false);
    EXPECT_TRUE(Near(scaled.GetLocal(false), {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {-1, 1, 1, 1}}));

    // Without inheritance the world is the local matrix whatever the parent.
    XMatrix parent;
    parent.m[3][0] = 5;
    XBone alone(&model);
    alone.SetTranslate(XVector3(1, 0, 0));
    alone.SetInheritsTransform(false);
    alone.EvaluateWorldMatrices(parent, false);
    EXPECT_EQ(alone.GetWorld(false), alone.GetLocal(false));
    // With inheritance on, the parent's 5 and the bone's own 1 add up to 6 along x.
    alone.SetInheritsTransform(true);
    alone.EvaluateWorldMatrices(parent, false);
    EXPECT_EQ(alone.GetWorld(false).m[3][0], 6.0f);
}

TEST_F(BoneMatrixTest, JointOrientFollowsTheRotation) {
    XModel model;
    XJoint joint(&model);
    joint.SetRotation(XQuaternion(kHalfRoot, 0, 0, kHalfRoot)); // 90 degrees about x
    joint.SetJointOrient(XQuaternion(0, 0, kHalfRoot, kHalfRoot)); // then 90 about z
    joint.SetTranslate(XVector3(1, 2, 3));
    joint.SetRotatePivot(XVector3(9, 9, 9)); // pivots take no part in a joint
    joint.EvaluateWorldMatrices(XMatrix(), false);
    // Follow the z axis: 90 degrees about x takes it to -y, then 90 about z takes -y to x, so row
    // 2 is (1, 0, 0). The opposite order would leave z on -y.
    EXPECT_TRUE(Near(joint.GetWorld(false), {{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {1, 2, 3, 1}}));
}

TEST_F(BoneMatrixTest, SegmentScaleCompensation) {
    struct Case {
        const char* name;
        XVector3 parentScale;
        bool compensate;
        float expected[4][4];
    };
    // Compensation removes the parent's scale from the joint's axes but not from its offset, so
    // the offset 1 still becomes 2 under a scale of 2. On a flat axis there is no reciprocal and
    // the row stays zero, while the others still cancel: 2 times 1/2 and 4 times 1/4.
    const Case cases[] = {
        {"compensated", {2, 2, 2}, true, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {2, 0, 0, 1}}},
        {"not compensated", {2, 2, 2}, false, {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {2, 0, 0, 1}}},
        // Below the general inversion's threshold the compensation is still the inverse.
        {"small parent scale", {0.05f, 0.05f, 0.05f}, true, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0.05f, 0, 0, 1}}},
        {"flat axis", {2, 0, 4}, true, {{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}, {2, 0, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XModel model;
        XBone* parent = NodeCast<XBone>(model.CreateNode(86));
        XJoint* joint = NodeCast<XJoint>(model.CreateNode(87));
        ASSERT_TRUE(parent->AddChild(joint));
        parent->SetScale(c.parentScale);
        joint->SetTranslate(XVector3(1, 0, 0));
        joint->SetSegmentScaleCompensate(c.compensate);
        // The second argument makes the evaluation go on into the children; without it the joint's
        // matrices would not be computed here.
        parent->EvaluateWorldMatrices(XMatrix(), true);
        EXPECT_TRUE(Near(joint->GetWorld(false), c.expected));
    }

    // A parent id naming no bone: no compensation.
    XModel model;
    XBase* locator = model.CreateNode(49);
    XJoint joint(&model);
    XTextOut out;
    joint.WriteChunk(out);
    std::string body = out.Take();
    // The id of a locator is planted by editing the written text, as AddChild links bones. Each
    // count is the exact length of the default line it replaces.
    body.replace(body.find("\tparent 0"), 9, "\tparent " + std::to_string(locator->GetId()));
    body.replace(body.find("\ttranslate\t0 0 0"), 16, "\ttranslate\t1 0 0");
    body.replace(body.find("\tscale\t1 1 1"), 12, "\tscale\t3 3 3");
    XTextIn in(body);
    ASSERT_TRUE(joint.ReadChunk(in)) << log.All();
    joint.EvaluateWorldMatrices(XMatrix(), false);
    // The scale of 3 is the joint's own and stays in full; compensation concerns the parent's
    // scale alone.
    EXPECT_TRUE(Near(joint.GetWorld(false), {{3, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 3, 0}, {1, 0, 0, 1}}));
}

TEST_F(BoneMatrixTest, SmallScalesInvertAndSingularOnesGiveTheIdentity) {
    XModel model;
    XBone bone(&model);
    bone.SetScale(XVector3(0.01f, 0.01f, 0.01f));
    bone.SetTranslate(XVector3(0.5f, 0, 0));
    bone.EvaluateWorldMatrices(XMatrix(), false);
    // The reciprocal of 0.01 is 100, and the translation of 0.5 is negated and scaled to -50.
    EXPECT_TRUE(Near(bone.GetInverse(false), {{100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}, {-50, 0, 0, 1}}));
    EXPECT_TRUE(Near(bone.GetInverseTranspose(false), {{100, 0, 0, -50}, {0, 100, 0, 0}, {0, 0, 100, 0}, {0, 0, 0, 1}}));
    // The general helper keeps its threshold for its own callers.
    XMatrix untouched;
    untouched.m[0][1] = 7;
    XMatrix before = untouched;
    // The 7 marks the output matrix. Finding it unchanged shows that InvertMatrix writes nothing
    // when it rejects this small-scale matrix.
    InvertMatrix(untouched, bone.GetWorld(false));
    EXPECT_EQ(untouched, before);

    // A flat axis has no inverse: the identity, not the earlier inverse.
    bone.SetScale(XVector3(1, 0, 1));
    bone.EvaluateWorldMatrices(XMatrix(), false);
    EXPECT_EQ(bone.GetInverse(false), XMatrix());
    EXPECT_EQ(bone.GetInverseTranspose(false), XMatrix());
}

TEST_F(BoneMatrixTest, LoadLeavesBindAndCurrentSetsEqual) {
    XModel model;
    XBone* root = NodeCast<XBone>(model.CreateNode(86));
    XBone* child = NodeCast<XBone>(model.CreateNode(87));
    root->AddChild(child);
    // Only the bind poses are set here. After the load the current matrices must agree with the
    // bind ones, so the load has to fill both sets from what was saved.
    root->BindPose().translate = XVector3(1, 0, 0);
    child->BindPose().rotation = XQuaternion(0, 0, kHalfRoot, kHalfRoot);
    child->BindPose().translate = XVector3(0, 2, 0);
    std::string text = VRQTest::AsciiOf(model);
    XModel loaded;
    ASSERT_EQ(VRQTest::ReadText(loaded, text), 0) << log.All();
    XArray<XBase*> bones;
    ASSERT_TRUE(loaded.ListNodes(bones, 86));
    for (XBase* node : bones) {
        XBone* bone = NodeCast<XBone>(node);
        EXPECT_EQ(bone->GetWorld(true), bone->GetWorld(false));
        EXPECT_EQ(bone->GetInverse(true), bone->GetInverse(false));
    }
    XBone* loadedChild = NodeCast<XBone>(loaded.FindNode(child->GetId()));
    // The root is moved but not turned, so the child keeps its own rotation and its offset (0, 2,
    // 0) becomes (1, 2, 0).
    EXPECT_TRUE(Near(loadedChild->GetWorld(true), {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {1, 2, 0, 1}}));
    // The bind local matrix read from the file gives way to the computed one.
    EXPECT_EQ(loadedChild->GetLocal(true), loadedChild->GetLocal(false));
}

TEST_F(BoneMatrixTest, Helpers) {
    XMatrix a, b, out;
    a.m[3][0] = 1;  // translate x by 1
    b.m[0][0] = 2;  // scale x by 2
    // An x coordinate becomes 2x + 1 here, as the scale acts before the move. In the other order,
    // tested below, it becomes 2(x + 1), so the fourth row holds 2.
    MultiplyMatrix(out, a, b); // b first, then a
    EXPECT_EQ(out.m[0][0], 2.0f);
    EXPECT_EQ(out.m[3][0], 1.0f);
    XMatrix affine;
    affine.m[0][3] = 9; // the fourth column stays as it was
    MultiplyAffineMatrix(affine, b, a); // a first, then b
    EXPECT_EQ(affine.m[3][0], 2.0f);
    EXPECT_EQ(affine.m[0][3], 9.0f);
    XMatrix m;
    PreTranslateMatrix(m, XVector3(1, 0, 0));
    // The scale is put in front of the translation already in the matrix, so it acts first and the
    // offset stays 1, not 3.
    PreScaleMatrix(m, XVector3(3, 3, 3));
    EXPECT_TRUE(Near(m, {{3, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 3, 0}, {1, 0, 0, 1}}));
    XMatrix rotation;
    QuaternionToMatrix(XQuaternion(0, 0, 0, 1), rotation);
    EXPECT_EQ(rotation, XMatrix());
}
