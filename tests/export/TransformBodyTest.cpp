// The transform body under each option combination and layout version, roots and child
// joints, transforms that do not inherit, joint chunks and the joint-orientation fold.
#include <MFnIkJoint.h>
#include <MFnTransform.h>

#include "ChunkWriter.h"
#include "TransformFixture.h"
#include "converters/TransformBody.h"

using VRQ::ChunkWriter;

namespace {

class TransformBodyTest : public TransformFixture {};

// One row of the option table: an option string and the text that kid's lines should carry under
// it. The values are matched as text, so their number formatting counts too.
struct Combination {
    // Has to begin with -compact, since the test tells the compact rows apart by finding
    // -compact=1 at position 0.
    const char* options;
    const char* scale;
    // The scaling factor applies in every row: x is 1 * 2 = 2 while scale is kept, and 1 * 2 * 2 =
    // 4 once -remove_scale=1 also multiplies in the parent's scale.
    const char* translate;
    // Scaled like the translation, 0.5 * 2 = 1 or 0.5 * 2 * 2 = 2, but written as zeros under
    // -compact=1.
    const char* rotatePivot;
    const char* matrixRow0;
    // Unlike the translate line, this row takes the scaling factor only with -remove_scale=1: 1 2
    // 3 stays as it is in the host, or becomes 4 8 12.
    const char* matrixRow3;
};

// kid: translate 1 2 3, scale 3 1 1, rotate pivot 0.5 0 0, under a parent scaled by 2;
// -scaling_factor 2 throughout.
const Combination kCombinations[] = {
    {"-compact=0;-remove_scale=0", "3 1 1", "2 4 6", "1 0 0", "3 0 0 0", "1 2 3 1"},
    {"-compact=0;-remove_scale=1", "1 1 1", "4 8 12", "2 0 0", "1 0 0 0", "4 8 12 1"},
    {"-compact=1;-remove_scale=0", "3 1 1", "2 4 6", "0 0 0", "3 0 0 0", "1 2 3 1"},
    {"-compact=1;-remove_scale=1", "1 1 1", "4 8 12", "0 0 0", "1 0 0 0", "4 8 12 1"},
};

TEST_F(TransformBodyTest, BodyLinesFollowTheOptionCombinationsAndVersions) {
    LoadRig();
    for (const Combination& c : kCombinations) {
        for (int version : {3, 4}) {
            SCOPED_TRACE(std::string(c.options) + " version " + std::to_string(version));
            UseOptions(std::string(c.options) + ";-scaling_factor=2;-vrq_version=" + std::to_string(version));
            const std::string kid = ChunkOf(Pass(), "BONE kid");
            // ChunkOf returns an empty string when the header is missing, so stopping here keeps
            // the searches below from failing one by one for the same reason.
            ASSERT_FALSE(kid.empty());
            EXPECT_NE(kid.find(std::string("\tscale\t") + c.scale + "\n"), std::string::npos);
            EXPECT_NE(kid.find(std::string("\ttranslate\t") + c.translate + "\n"), std::string::npos);
            EXPECT_NE(kid.find(std::string("\trotate_pivot\t") + c.rotatePivot + "\n"), std::string::npos);
            EXPECT_NE(kid.find(std::string("\tbind_pose_matrix\n\t\t") + c.matrixRow0 + "\n\t\t0 1 0 0\n\t\t0 0 1 0\n\t\t" +
                               c.matrixRow3 + "\n"),
                      std::string::npos);
            // Comparing each search result with this flag checks two things at once: the line is
            // present at version 4 and absent at version 3.
            const bool layout4 = version == 4;
            // A maximum that is set is followed by a space before the line end; an unset +INF is
            // not.
            EXPECT_EQ(kid.find("\ttranslate_limit_y -INF 5 \n") != std::string::npos, layout4);
            EXPECT_EQ(kid.find("\trotation_order xyz\n\tinherits_transform 1\n") != std::string::npos, layout4);
            EXPECT_EQ(kid.find("\t\t\tnum_uv_sets 0\n") != std::string::npos, layout4);
            EXPECT_NE(kid.find("\tparent " + std::to_string(Id("|big")) + "\n\tchild_joints 0\n"), std::string::npos);

            // A joint's orientations are folded into its rotation only under -compact.
            const std::string knee = ChunkOf(Pass(), "JOINT knee");
            const bool compact = std::string(c.options).find("-compact=1") == 0;
            // The equality works both ways: the line must be the identity under -compact=1 and
            // must not be under -compact=0, where knee keeps its own orientation of -90 degrees.
            EXPECT_EQ(knee.find("\tjoint_orient\t0 0 0 1\n") != std::string::npos, compact) << knee;
        }
    }
}

TEST_F(TransformBodyTest, ChildOfAScaledParentUnderTheDefaultOptions) {
    LoadRig();
    UseOptions(std::string(VRQ::kDefaultOptionString) + ";-scaling_factor=2");
    // The whole chunk is compared, so line order, tabs and trailing spaces are all pinned here.
    // The ids are read from the registry after the rig is collected, as that is what assigns them.
    const std::string expected =
        "BONE kid\n{\n\tid " + std::to_string(Id("|big|kid")) +
        "\n\tvisible\t1\n\tscale_pivot\t0 0 0\n\trotate_pivot\t2 0 0\n\tmin_bound\t0 0 0\n\tmax_bound\t0 0 0\n"
        "\tscale\t1 1 1\n\ttranslate\t4 8 12\n\trotation_orient\t0 0 0 1\n\trotation\t0 0 0 1\n"
        "\tjoint_orient\t0 0 0 1\n\tbind_pose_matrix\n\t\t1 0 0 0\n\t\t0 1 0 0\n\t\t0 0 1 0\n\t\t4 8 12 1\n"
        "\trotation_order xyz\n\tinherits_transform 1\n\tshearing 0 0 0\n\trotate_pivot_translate 0 0 0\n"
        "\tscale_pivot_translate 0 0 0\n\ttranslate_limit_x -INF +INF\n\ttranslate_limit_y -INF 5 \n"
        "\ttranslate_limit_z -INF +INF\n\trotate_limit_x -INF +INF\n\trotate_limit_y -INF +INF\n"
        "\trotate_limit_z -INF +INF\n\tscale_limit_x -INF +INF\n\tscale_limit_y -INF +INF\n"
        "\tscale_limit_z -INF +INF\n\tparent " +
        std::to_string(Id("|big")) + "\n\tchild_joints 0\n\tINSTANCE_LIST\n\t{\n\t\tINSTANCE kidLoc {\n\t\t\tobject_id " +
        std::to_string(Id("kidLoc")) + "\n\t\t\tnum_uv_sets 0\n\t\t}\n\t}\n}\n";
    EXPECT_EQ(ChunkOf(Pass(), "BONE kid"), expected);
}

TEST_F(TransformBodyTest, RootsAndParentsListTheirExportedChildTransforms) {
    LoadRig();
    const std::string text = Pass();
    // A root has parent id 0, and a transform without children or shapes still writes its count
    // and an empty INSTANCE_LIST.
    EXPECT_NE(ChunkOf(text, "BONE empty").find("\tparent 0\n\tchild_joints 0\n\tINSTANCE_LIST\n\t{\n\t}\n}\n"),
              std::string::npos);
    // Only direct children are listed: hip counts knee, while ankle appears under knee. Each id is
    // followed by a space, the last one included.
    EXPECT_NE(ChunkOf(text, "JOINT hip").find("\tparent 0\n\tchild_joints 1\n\t\t" + std::to_string(Id("|hip|knee")) +
                                              " \n\tINSTANCE_LIST\n\t{\n\t}\n"),
              std::string::npos);
    const std::string big = ChunkOf(text, "BONE big");
    // Plain transforms count as child_joints as well, and loose is listed although it does not
    // inherit big's transform.
    EXPECT_NE(big.find("\tchild_joints 2\n\t\t" + std::to_string(Id("|big|kid")) + " " +
                       std::to_string(Id("|big|loose")) + " \n"),
              std::string::npos);
    EXPECT_NE(ChunkOf(text, "JOINT ankle").find("\tparent " + std::to_string(Id("|hip|knee")) + "\n"),
              std::string::npos);
}

TEST_F(TransformBodyTest, ATransformThatDoesNotInheritTakesItsPoseFromWorldMatrices) {
    LoadRig();
    // loose: translate 1 0 0, not inheriting, under a parent scaled by 2.
    UseOptions("-remove_scale=1;-scaling_factor=2");
    std::string loose = ChunkOf(Pass(), "BONE loose");
    // The parent's scale of 2 must not show up: x is 1 * 2 = 2 from the scaling factor alone,
    // where an inheriting child would get 1 * 2 * 2 = 4.
    EXPECT_NE(loose.find("\tscale\t1 1 1\n\ttranslate\t2 0 0\n\trotation_orient\t0 0 0 1\n\trotation\t0 0 0 1\n"
                         "\tjoint_orient\t0 0 0 1\n\tbind_pose_matrix\n\t\t1 0 0 0\n\t\t0 1 0 0\n\t\t0 0 1 0\n"
                         "\t\t2 0 0 1\n\trotation_order xyz\n\tinherits_transform 0\n"),
              std::string::npos)
        << loose;
    UseOptions("-remove_scale=0");
    loose = ChunkOf(Pass(), "BONE loose");
    // With scale kept, the pose is expressed relative to the parent, which is scaled by 2: the
    // scale is 1 / 2 = 0.5 and the translation 1 / 2 = 0.5. The factor of 2 from the earlier
    // options no longer applies.
    EXPECT_NE(loose.find("\tscale\t0.5 0.5 0.5\n\ttranslate\t0.5 0 0\n"), std::string::npos) << loose;
    EXPECT_NE(loose.find("\t\t0.5 0 0 0\n\t\t0 0.5 0 0\n\t\t0 0 0.5 0\n\t\t0.5 0 0 1\n"), std::string::npos);
}

TEST_F(TransformBodyTest, JointsAddSegmentScaleCompensationFromVersionFour) {
    LoadRig();
    std::string text = Pass();
    // The line follows the closing brace of INSTANCE_LIST and is the last one in the chunk. No
    // options are set before this pass, so it also shows that the initial ones write the version 4
    // layout.
    EXPECT_NE(ChunkOf(text, "JOINT hip").find("\t}\n\tsegment_scale_compensate 1\n}\n"), std::string::npos);
    EXPECT_NE(ChunkOf(text, "JOINT ankle").find("\t}\n\tsegment_scale_compensate 0\n}\n"), std::string::npos);
    EXPECT_EQ(ChunkOf(text, "BONE big").find("segment_scale_compensate"), std::string::npos);
    UseOptions("-vrq_version=3");
    text = Pass();
    EXPECT_EQ(text.find("segment_scale_compensate"), std::string::npos);
    EXPECT_EQ(text.find("rotation_order"), std::string::npos);
}

TEST_F(TransformBodyTest, RotationOrderWithoutAWordEndsItsLine) {
    LoadRig();
    // The host's rotate orders run from 0 to 5, so 9 has no word. The line must still end, or
    // inherits_transform would run into it.
    mel("setAttr kid.rotateOrder 9;");
    EXPECT_NE(ChunkOf(Pass(), "BONE kid").find("\trotation_order \n\tinherits_transform 1\n"), std::string::npos);
    // The scene is not collected again, so the pass has to read the attribute from the node each
    // time.
    mel("setAttr kid.rotateOrder 4;");
    EXPECT_NE(ChunkOf(Pass(), "BONE kid").find("\trotation_order yxz\n"), std::string::npos);
}

// A flattened axis has no length to divide by: its row is written as it is, never as a
// non-number the reader would refuse.
TEST_F(TransformBodyTest, AFlattenedAxisWritesNoNonNumbers) {
    // The scale is set before the rig is collected. With -remove_scale=1 the first row would be
    // divided by its own length, here 0.
    LoadRig("setAttr kid.scale 0 1 1;");
    for (const Combination& c : kCombinations) {
        SCOPED_TRACE(c.options);
        UseOptions(c.options);
        const std::string kid = ChunkOf(Pass(), "BONE kid");
        EXPECT_NE(kid.find("\tbind_pose_matrix\n\t\t0 0 0 0\n\t\t0 1 0 0\n"), std::string::npos) << kid;
        EXPECT_EQ(kid.find("nan"), std::string::npos);
        // The search is case sensitive, so the INF of unset limits does not match.
        EXPECT_EQ(kid.find("inf"), std::string::npos);
    }
}

TEST(SameRotation, AQuaternionAndItsNegationAgreeWithinTheTolerance) {
    // 45 degrees about z, as (sin 22.5, cos 22.5) in z and w. The third case below is about 45.04
    // degrees and passes; the fourth is 60 degrees and does not.
    const MQuaternion q(0.0, 0.0, 0.382683, 0.92388);
    struct Case {
        MQuaternion current;
        bool same;
    };
    const Case cases[] = {
        {q, true},
        {MQuaternion(-q.x, -q.y, -q.z, -q.w), true},
        {MQuaternion(0.0, 0.0, 0.383, 0.923749), true},
        {MQuaternion(0.0, 0.0, 0.5, 0.866025), false},
        {MQuaternion(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(VRQ::SameRotation(q, c.current), c.same) << c.current.z;
}

// knee: jointOrient -90 about z, rotate 30 about z, registered before the change.
TEST_F(TransformBodyTest, AJointWhoseOrientationChangedIsFoldedInTheHost) {
    LoadRig();
    MFnTransform knee(Node("knee"));
    // Made after LoadRig has registered knee, so the joint no longer matches its recorded
    // orientation; that difference is what triggers the fold.
    mel("setAttr knee.jointOrient 0 0 -45; setAttr knee.rotateAxis 0 0 10;");
    // Taken after the change and before the pass, because the fold may move angles between
    // channels but must leave this matrix as it is.
    const MMatrix before = knee.transformation().asMatrix();
    const std::string chunk = ChunkOf(Pass(), "JOINT knee");
    MQuaternion orientation, rotation;
    ASSERT_TRUE(MFnIkJoint(Node("knee")).getOrientation(orientation));
    EXPECT_TRUE(orientation.isEquivalent(MQuaternion::identity, 1e-9));
    EXPECT_TRUE(knee.rotateOrientation(MSpace::kObject).isEquivalent(MQuaternion::identity, 1e-9));
    // The sum is -5 degrees, so z is sin(-2.5) = -0.0436194 and w is cos(-2.5) = 0.999048. The
    // looser tolerance allows for the six digits of these literals.
    ASSERT_TRUE(knee.getRotation(rotation));
    // 10 + 30 - 45 degrees about z, and the same local matrix.
    EXPECT_TRUE(rotation.isEquivalent(MQuaternion(0, 0, -0.0436194, 0.999048), 1e-6));
    EXPECT_TRUE(knee.transformation().asMatrix().isEquivalent(before, 1e-9));
    EXPECT_NE(chunk.find("\trotation_orient\t0 0 0 1\n\trotation\t0 0 -0.0436194 0.999048\n\tjoint_orient\t0 0 0 1\n"),
              std::string::npos)
        << chunk;
}

TEST_F(TransformBodyTest, UnchangedJointsOtherTransformsAndUnrecordedNodesAreLeftAlone) {
    LoadRig();
    // Both edits follow the collection: big gets a rotate axis but is no joint, and stray is
    // created too late to have a record.
    mel("setAttr big.rotateAxis 0 0 10; createNode joint -n stray; setAttr stray.jointOrient 0 0 20;");
    Pass();
    MQuaternion hip;
    ASSERT_TRUE(MFnIkJoint(Node("hip")).getOrientation(hip));
    // hip still has its 90 degrees about z, sin 45 = 0.707107, since its orientation never changed
    // after it was registered.
    EXPECT_NEAR(hip.z, 0.707107, 1e-6);
    EXPECT_NEAR(MFnTransform(Node("big")).rotateOrientation(MSpace::kObject).z, 0.0871557, 1e-6);
    // A joint the registry has no record of, written on its own.
    const std::string path = Path("stray.txt");
    {
        // The writer's scope ends before ReadFile below, so the file is finished when it is read.
        ChunkWriter writer(path);
        // The body is normally written inside a chunk; indenting by hand gives its lines the one
        // tab the search below expects.
        writer.PushIndent();
        ASSERT_TRUE(writer.WriteTransformPart(Node("stray"), core->Registry()));
    }
    MQuaternion stray;
    ASSERT_TRUE(MFnIkJoint(Node("stray")).getOrientation(stray));
    // 20 degrees about z gives z = sin 10 = 0.173648. Without a record to compare with, the
    // orientation is written out and left in the node.
    EXPECT_NEAR(stray.z, 0.173648, 1e-6);
    EXPECT_NE(ReadFile(path).find("\tjoint_orient\t0 0 0.173648 0.984808\n"), std::string::npos);
}

}  // namespace
