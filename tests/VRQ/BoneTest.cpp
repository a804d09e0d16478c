// Bones and joints: both file forms, the instance list, hierarchy edits,
// deleting and copying.
#include "TestSupport.h"

#include <cstring>
#include <memory>

#include "VRQ/Bone.h"
#include "VRQ/Instance.h"
#include "VRQ/Joint.h"
#include "VRQ/Shape.h"

using namespace VRQ;
using VRQTest::AsciiOf;
using VRQTest::BodyOf;
using VRQTest::LibraryTest;
using VRQTest::ReadText;
using VRQTest::WriteFile;

namespace {

using VRQTest::kHeader;
// Text under this header is read as version 3, where a bone chunk has none of the lines from
// rotation_order to the limits.
const std::string kHeader3 = "|VRQ_003A#0000#00000000|\n";

// Nine lines of two values, minimum before maximum, give the 18 limits. An INF token means that
// side has no limit.
const char* const kLimitLines =
    "\ttranslate_limit_x -INF +INF\n\ttranslate_limit_y -INF +INF\n\ttranslate_limit_z -INF +INF\n"
    "\trotate_limit_x -INF +INF\n\trotate_limit_y -INF +INF\n\trotate_limit_z -INF +INF\n"
    "\tscale_limit_x -INF +INF\n\tscale_limit_y -INF +INF\n\tscale_limit_z -INF +INF\n";

// The exact text a fresh bone writes, tabs included. Other tests make their input by replacing
// pieces of it, so a change to the written form has to be made here as well or their searches will
// not match.
std::string DefaultBody() {
    return std::string("\tvisible\t1\n\tscale_pivot\t0 0 0\n\trotate_pivot\t0 0 0\n\tmin_bound\t0 0 0\n"
                       "\tmax_bound\t0 0 0\n\tscale\t1 1 1\n\ttranslate\t0 0 0\n\trotation_orient\t0 0 0 1\n"
                       "\trotation\t0 0 0 1\n\tjoint_orient\t0 0 0 1\n"
                       "\tbind_pose_matrix\n\t\t1 0 0 0\n\t\t0 1 0 0\n\t\t0 0 1 0\n\t\t0 0 0 1\n"
                       "\trotation_order xyz\n\tinherits_transform 1\n\tshearing 0 0 0\n"
                       "\trotate_pivot_translate\t0 0 0\n\tscale_pivot_translate\t0 0 0\n") +
           kLimitLines + "\tparent 0\n\tchild_joints 0\n\tINSTANCE_LIST\n\t{\n\t}\n";
}

// A bone chunk's text with the given lines in place of the defaults from
// rotation_order on (version 4) and the given instance list body.
std::string BoneChunk(const char* keyword, const char* name, uint32_t id, const std::string& tail,
                      const std::string& parentAndChildren = "\tparent 0\n\tchild_joints 0\n",
                      const std::string& instances = "") {
    // This form puts spaces where the writer uses tabs and keeps the matrix on one line; the
    // reader accepts both. An empty tail gives a version 3 chunk. Joints need their flag line
    // added by the caller when a version 4 chunk is wanted.
    return std::string(keyword) + " " + name + "\n{\n\tid " + std::to_string(id) + "\n" +
           "\tvisible 1\n\tscale_pivot 0 0 0\n\trotate_pivot 0 0 0\n\tmin_bound 0 0 0\n\tmax_bound 0 0 0\n"
           "\tscale 1 1 1\n\ttranslate 0 0 0\n\trotation_orient 0 0 0 1\n\trotation 0 0 0 1\n"
           "\tjoint_orient 0 0 0 1\n\tbind_pose_matrix 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n" +
           tail + parentAndChildren + "\tINSTANCE_LIST\n\t{\n" + instances + "\t}\n}\n";
}

std::string DefaultTail() {
    return std::string("\trotation_order xyz\n\tinherits_transform 1\n\tshearing 0 0 0\n"
                       "\trotate_pivot_translate 0 0 0\n\tscale_pivot_translate 0 0 0\n") +
           kLimitLines;
}

XBone* BoneNamed(XModel& model, const char* name) { return NodeCast<XBone>(model.FindNode(std::string(name))); }

} // namespace

class BoneTest : public LibraryTest {};

TEST_F(BoneTest, DefaultChunksGiveTheirTextsAndSizes) {
    XModel model;
    XBone* bone = NodeCast<XBone>(model.CreateNode(86));
    XBone* joint = NodeCast<XBone>(model.CreateNode(87));
    ASSERT_TRUE(bone && joint);
    EXPECT_EQ(BodyOf(*bone), DefaultBody());
    // A joint's body is a bone's body with its flag as the last line, after the instance list.
    EXPECT_EQ(BodyOf(*joint), DefaultBody() + "\tsegment_scale_compensate 1\n");
    // The first 8 bytes lie outside the body. Then come the name length (2), the five letters of
    // "node1", the id (4) and 310 fixed bytes for a bone with no children and no instances.
    EXPECT_EQ(bone->GetDataSize(), 8u + 2 + 5 + 4 + 310);
    EXPECT_EQ(joint->GetDataSize(), bone->GetDataSize() + 1);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    for (uint32_t i = 0; i < kNumLimits; ++i) EXPECT_FALSE(bone->HasLimit(i)) << i;
    // Index 18 is one past the last limit. There HasLimit answers true and GetLimit gives 0, so
    // callers must keep their index below kNumLimits.
    EXPECT_TRUE(bone->HasLimit(18));
    EXPECT_EQ(bone->GetLimit(18), 0.0f);
    // The type test runs up the class chain: a joint answers to the bone type 86, but a plain bone
    // does not answer to the joint type 87.
    EXPECT_EQ(joint->HasFn(86), joint);
    EXPECT_EQ(bone->HasFn(87), nullptr);
}

TEST_F(BoneTest, LimitsByIndex) {
    XModel model;
    XBone bone(&model);
    // Only index 6 may change. The loop below checks that its neighbours, such as the matching
    // minimum at 7, still have no limit.
    bone.SetLimit(6, 45);
    EXPECT_EQ(bone.GetLimit(6), 45.0f);
    EXPECT_TRUE(bone.HasLimit(6));
    for (uint32_t i = 0; i < kNumLimits; ++i)
        if (i != 6) {
            EXPECT_FALSE(bone.HasLimit(i)) << i;
        }
    bone.SetLimit(18, 1); // out of range: nothing changes
    // An order without a word is written as the default, so the text stays readable.
    bone.SetRotateOrder(9);
    EXPECT_EQ(bone.GetRotateOrder(), 9u);
    EXPECT_NE(BodyOf(bone).find("\trotation_order xyz\n"), std::string::npos);
    // Maximum rotate x is the second value of the rotate_limit_x line.
    EXPECT_NE(BodyOf(bone).find("\trotate_limit_x -INF 45\n"), std::string::npos);
}

TEST_F(BoneTest, RotationOrderAndLimitTokensRead) {
    struct Case {
        const char* order;
        uint32_t expected;
    };
    // Whole words match in either case. Shorter ones go by the letters they have: "x" reads as
    // xzy, "Yx" as yxz and "z" as zxy. The word "q12", which starts with no axis letter, is
    // expected to give 3, the order set before the read.
    const Case orders[] = {{"xyz", 0}, {"xzy", 1}, {"yxz", 2}, {"yzx", 3}, {"zxy", 4}, {"zyx", 5},
                           {"ZYX", 5}, {"x", 1},   {"Yx", 2},  {"z", 4},   {"q12", 3}};
    for (const Case& c : orders) {
        SCOPED_TRACE(c.order);
        XModel model;
        XBone bone(&model);
        // Starting from 3 and not from the default 0 makes the xyz case prove that the read stored
        // a value.
        bone.SetRotateOrder(3);
        std::string body = DefaultBody();
        body.replace(body.find("xyz"), 3, c.order);
        XTextIn in(body);
        ASSERT_TRUE(bone.ReadChunk(in)) << log.All();
        EXPECT_EQ(bone.GetRotateOrder(), c.expected);
    }

    // Each side is compared either as raw bits, for the two "no limit" markers, or as a float. A
    // bits value of 0 selects the float, which works as long as neither marker is 0.
    struct Limit {
        const char* low;
        const char* high;
        uint32_t lowBits; // 0: the float given
        float lowValue;
        uint32_t highBits;
        float highValue;
    };
    // The side decides the marker, not the sign, so "-INF" as a maximum still means no upper
    // limit. Words that are not numbers, such as "abc" and "NAN", also mean no limit. Number
    // reading stops at the first character that does not fit: "-1.5e2x" gives -150, and "1e",
    // whose exponent has no digits, gives 1.
    const Limit limits[] = {
        {"-INF", "45", kNoLowerLimit, 0, 0, 45},
        {"abc", "+INF", kNoLowerLimit, 0, kNoUpperLimit, 0},
        {"-1.5e2x", "2.", 0, -150, 0, 2},
        {"+0.25", "INF", 0, 0.25f, kNoUpperLimit, 0},
        {"NAN", "-INF", kNoLowerLimit, 0, kNoUpperLimit, 0},
        {"1e", ".5", 0, 1, 0, 0.5f},
    };
    for (const Limit& c : limits) {
        SCOPED_TRACE(std::string(c.low) + " " + c.high);
        XModel model;
        XBone bone(&model);
        std::string body = DefaultBody();
        size_t at = body.find("\trotate_limit_x -INF +INF");
        body.replace(at, std::strlen("\trotate_limit_x -INF +INF"), std::string("\trotate_limit_x ") + c.low + " " + c.high);
        XTextIn in(body);
        ASSERT_TRUE(bone.ReadChunk(in)) << log.All();
        if (c.lowBits) {
            // The line holds the minimum first, but the index order is the reverse: 7 is the
            // minimum of rotate x and 6 its maximum.
            EXPECT_EQ(bone.GetLimitBits(7), c.lowBits);
        } else {
            EXPECT_EQ(bone.GetLimit(7), c.lowValue);
        }
        if (c.highBits) {
            EXPECT_EQ(bone.GetLimitBits(6), c.highBits);
        } else {
            EXPECT_EQ(bone.GetLimit(6), c.highValue);
        }
    }
}

// An exporter writes "rotation_order" without a word for a host order it has none for;
// the line reads as the default order and the body reads on.
TEST_F(BoneTest, RotationOrderLineWithoutAWordIsTheDefaultOrder) {
    for (const char* next : {"inherits_transform", "INHERITS_TRANSFORM"}) {
        SCOPED_TRACE(next);
        XModel model;
        XBone bone(&model);
        // The order is 3 before the read, so the 0 checked below shows that a missing word resets
        // the order and does not leave the old one.
        bone.SetRotateOrder(3);
        std::string body = DefaultBody();
        // The replaced piece spans three lines so that the fields after the gap get values other
        // than their defaults. If the reader took inherits_transform for the order word, the false
        // and the 0.5 checked below would not arrive.
        const std::string written = "xyz\n\tinherits_transform 1\n\tshearing 0 0 0";
        body.replace(body.find(written), written.size(), std::string("\n\t") + next + " 0\n\tshearing 0.5 0 0");
        XTextIn in(body);
        ASSERT_TRUE(bone.ReadChunk(in)) << log.All();
        EXPECT_EQ(bone.GetRotateOrder(), 0u);
        EXPECT_FALSE(bone.GetInheritsTransform());
        EXPECT_FLOAT_EQ(bone.GetShearing().x, 0.5f);
        EXPECT_NE(BodyOf(bone).find("\trotation_order xyz\n\tinherits_transform 0\n"), std::string::npos);
    }
}

TEST_F(BoneTest, HierarchyRoundTripsThroughBothForms) {
    std::string limits = std::string(kLimitLines);
    // Every bone gets the same uncommon shearing and pivot translates, so a field that is skipped
    // or swapped in either file form changes the compared text.
    auto tail = [&](const char* order, const std::string& extra) {
        return std::string("\trotation_order ") + order + "\n\tinherits_transform 1\n\tshearing 0.5 0 -0.25\n"
               "\trotate_pivot_translate 1 2 3\n\tscale_pivot_translate -1 -2 -3\n" + extra;
    };
    std::string customLimits = limits;
    // Each count is the length of the old line without its line break, so the new line takes its
    // place exactly. The three edits cover both limits of a pair, a minimum alone and a maximum
    // alone.
    customLimits.replace(customLimits.find("\trotate_limit_y -INF +INF"), 25, "\trotate_limit_y -45 90.5");
    customLimits.replace(customLimits.find("\tscale_limit_z -INF +INF"), 24, "\tscale_limit_z 0.01 +INF");
    customLimits.replace(customLimits.find("\ttranslate_limit_x -INF +INF"), 28, "\ttranslate_limit_x -INF 3");
    // The joints carry their flag as the chunk's last line.
    std::string text = kHeader + BoneChunk("BONE", "root", 1, tail("xyz", customLimits), "\tparent 0\n\tchild_joints 1\n\t\t2\n");
    std::string joint = BoneChunk("JOINT", "mid", 2, tail("zyx", limits), "\tparent 1\n\tchild_joints 2\n\t\t3 4\n");
    // The last brace closes the chunk itself; the one before it closes the instance list.
    // Inserting ahead of the last one puts the flag after the list, where the reader expects it.
    joint.insert(joint.rfind("}"), "\tsegment_scale_compensate 0\n");
    text += joint;
    // These four orders, with xyz on the root and zyx on the middle joint, take all six through
    // both file forms.
    const char* orders[] = {"xzy", "yxz", "yzx", "zxy"};
    std::string leaf = BoneChunk("JOINT", "leaf", 3, tail(orders[0], limits), "\tparent 2\n\tchild_joints 0\n");
    leaf.insert(leaf.rfind("}"), "\tsegment_scale_compensate 1\n");
    text += leaf;
    text += BoneChunk("BONE", "leaf2", 4, tail(orders[1], limits), "\tparent 2\n\tchild_joints 0\n");
    text += BoneChunk("BONE", "other1", 5, tail(orders[2], limits));
    text += BoneChunk("BONE", "other2", 6, tail(orders[3], limits));

    XModel first;
    ASSERT_EQ(ReadText(first, text), 0) << log.All();
    XBone* root = BoneNamed(first, "root");
    XJoint* mid = NodeCast<XJoint>(first.FindNode(std::string("mid")));
    ASSERT_TRUE(root && mid);
    EXPECT_EQ(mid->GetParent(), root);
    EXPECT_FALSE(mid->GetSegmentScaleCompensate());
    EXPECT_EQ(mid->GetRotateOrder(), 5u);
    // Limits are stored by scale, then rotation, then translation, six each, and in a pair the
    // even index is the maximum. Rotate y is therefore 8 (90.5) and 9 (-45), the scale z minimum
    // is 5 and the translate x maximum is 12.
    EXPECT_EQ(root->GetLimit(8), 90.5f);
    EXPECT_EQ(root->GetLimit(9), -45.0f);
    EXPECT_EQ(root->GetLimit(5), 0.01f);
    EXPECT_EQ(root->GetLimit(12), 3.0f);
    EXPECT_FALSE(root->HasLimit(13));
    EXPECT_EQ(root->GetShearing(), XVector3(0.5f, 0, -0.25f));
    EXPECT_EQ(root->GetRotatePivotTranslate(), XVector3(1, 2, 3));
    EXPECT_EQ(root->GetScalePivotTranslate(), XVector3(-1, -2, -3));
    EXPECT_EQ(BoneNamed(first, "other2")->GetRotateOrder(), 4u);

    std::string before = AsciiOf(first);
    XModel second;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(first, TempPath("bones.vrq"), second), 0) << log.All();
    // After the binary trip the two texts are compared with the writer lines taken out of both.
    // The pure text trip below has to match in full.
    EXPECT_EQ(VRQTest::WithoutWriterLines(AsciiOf(second)), VRQTest::WithoutWriterLines(before));
    EXPECT_TRUE(VRQTest::SizesMatchBytes(first));
    EXPECT_TRUE(VRQTest::SizesMatchBytes(second));
    XModel third;
    ASSERT_EQ(ReadText(third, before), 0) << log.All();
    EXPECT_EQ(AsciiOf(third), before);
}

TEST_F(BoneTest, VersionThreeFilesKeepTheNewerFieldsAtTheirDefaults) {
    // The empty tail leaves out every line from rotation_order to the limits, and the joint has no
    // flag line either. The read must accept that and leave order 0, inheritance on, no limits and
    // compensation on.
    std::string text = kHeader3 + BoneChunk("BONE", "b", 1, "") +
                       BoneChunk("JOINT", "j", 2, "", "\tparent 0\n\tchild_joints 0\n");
    XModel model;
    ASSERT_EQ(ReadText(model, text), 0) << log.All();
    XBone* bone = BoneNamed(model, "b");
    XJoint* joint = NodeCast<XJoint>(model.FindNode(std::string("j")));
    ASSERT_TRUE(bone && joint);
    EXPECT_EQ(bone->GetRotateOrder(), 0u);
    EXPECT_TRUE(bone->GetInheritsTransform());
    EXPECT_FALSE(bone->HasLimit(0));
    EXPECT_TRUE(joint->GetSegmentScaleCompensate());
}

TEST_F(BoneTest, TextReadFailures) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    std::string body = DefaultBody();
    std::string noShearing = body;
    noShearing.replace(noShearing.find("shearing"), 8, "shear");
    std::string badToken = body;
    // The five characters are the empty braces of the instance list, so the stray word sits where
    // an INSTANCE block or the closing brace is due.
    badToken.replace(badToken.find("\t{\n\t}"), 5, "\t{\n\tWRONG\n\t}");
    std::string badInstance = body;
    // The block names shape 1, which each case creates beforehand, so the unknown word is the only
    // thing that can fail.
    badInstance.replace(badInstance.find("\t{\n\t}"), 5, "\t{\n\tINSTANCE i { object_id 1 num_uv_sets 0 bogus }\n\t}");
    std::string hugeChildren = body;
    // Two ids follow a count of 4000000000. The read has to fail once the text stops giving
    // numbers; no message is fixed for this case, so only the failure is checked.
    hugeChildren.replace(hugeChildren.find("child_joints 0"), 14, "child_joints 4000000000 1 2");
    const Case cases[] = {
        {"missing key", noShearing, "Expected shearing got shear [Bone:"},
        {"unexpected token in the list", badToken, "Unexpected error when reading instance list"},
        {"unexpected token in an instance", badInstance, "Unexpected error when reading instance list"},
        {"child count beyond the text", hugeChildren, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases expect the same message, so without the clear the second could pass on the
        // error of the first.
        log.messages.clear();
        XModel model;
        XBase* locator = model.CreateNode(49);
        ASSERT_EQ(locator->GetId(), 1u);
        XBone bone(&model);
        XTextIn in(c.text);
        EXPECT_FALSE(bone.ReadChunk(in));
        if (c.message) {
            EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
        }
    }
}

TEST_F(BoneTest, InstancesWithMaterialsAndGroupsRoundTrip) {
    XModel model;
    // The order of creation fixes the ids and default names in the text expected below: materials
    // 1 and 2, locators 3 and 4, and the bone 5.
    XBase* material = model.CreateNode(10);
    XBase* other = model.CreateNode(10);
    XBase* locator = model.CreateNode(49);
    XBase* second = model.CreateNode(49);
    XBone* bone = NodeCast<XBone>(model.CreateNode(86));
    ASSERT_TRUE(material && other && locator && second && bone);
    XInstance* single = model.CreateInstance(bone, locator);
    // Without a group index the material covers the whole instance and is written as one material
    // line. With an index, as on the next instance, each group gets its own MATERIAL_GROUP block
    // and face list.
    single->SetMaterial(material);
    XInstance* grouped = model.CreateInstance(bone, second);
    grouped->SetMaterial(material, 0);
    grouped->SetMaterial(other, 1);
    XArray<uint32_t> faces;
    // The faces go in as 5, 2, 9 and are expected in the text as 2 5 9, so their order of entry is
    // not kept.
    for (uint32_t f : {5u, 2u, 9u}) faces.PushBack(f);
    grouped->SetGroupFaces(0, faces);
    // The array is emptied and used again for the second group. Group 0 still writes its three
    // faces, so SetGroupFaces has to take its own copy.
    faces.Clear();
    faces.PushBack(7);
    grouped->SetGroupFaces(1, faces);

    std::string body = BodyOf(*bone);
    EXPECT_NE(body.find("\tINSTANCE_LIST\n\t{\n\t\tINSTANCE node3 {\n\t\t\tobject_id 3\n\t\t\tnum_uv_sets 0\n"
                        "\t\t\tmaterial 1\n\t\t}\n\t\tINSTANCE node4 {\n\t\t\tobject_id 4\n\t\t\tnum_uv_sets 0\n"
                        "\t\t\tMATERIAL_GROUP {\n\t\t\t\tmaterial_id 1\n\t\t\t\tnum_face_indices 3\n\t\t\t\t\t2 5 9 \n"
                        "\t\t\t}\n\t\t\tMATERIAL_GROUP {\n\t\t\t\tmaterial_id 2\n\t\t\t\tnum_face_indices 1\n"
                        "\t\t\t\t\t7 \n\t\t\t}\n\t\t}\n\t}\n"),
              std::string::npos)
        << body;
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));

    std::string text = AsciiOf(model);
    XModel loaded;
    ASSERT_EQ(ReadText(loaded, text), 0) << log.All();
    EXPECT_EQ(AsciiOf(loaded), text);
    XModel binary;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(loaded, TempPath("instances.vrq"), binary), 0) << log.All();
    EXPECT_EQ(VRQTest::WithoutWriterLines(AsciiOf(binary)), VRQTest::WithoutWriterLines(text));
    // Shapes rebuild their instance lists after a binary load.
    XShape* shape = NodeCast<XShape>(binary.FindNode(std::string("node4")));
    ASSERT_NE(shape, nullptr);
    XArray<XInstance*> instances;
    ASSERT_TRUE(shape->GetInstances(instances));
    ASSERT_EQ(instances.Size(), 1u);
    // The link is checked from the shape's side: node4 finds its one instance, and that instance
    // leads back to the bone, node5.
    EXPECT_EQ(instances[0]->GetParent(), binary.FindNode(std::string("node5")));
    EXPECT_EQ(instances[0]->GetNumMaterialGroups(), 2u);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(binary));

    // Without the shapes flag the list is empty in both forms and counts no record.
    uint32_t withInstances = bone->GetDataSize();
    // Clearing a save flag changes what is written and what is counted, but not the model: the
    // instances are still there when the flag is set again below.
    model.GetSaveFlags().Clear(kSaveShapes);
    EXPECT_NE(BodyOf(*bone).find("\tINSTANCE_LIST\n\t{\n\t}\n"), std::string::npos);
    EXPECT_EQ(bone->GetDataSize(), 8u + 2 + 5 + 4 + 310);
    EXPECT_LT(bone->GetDataSize(), withInstances);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    // Without the materials flag the instances carry no material lines.
    model.GetSaveFlags().Set(kSaveShapes);
    model.GetSaveFlags().Clear(kSaveMaterials);
    body = BodyOf(*bone);
    EXPECT_EQ(body.find("material"), std::string::npos);
    EXPECT_EQ(body.find("MATERIAL_GROUP"), std::string::npos);
    // Without materials a record is 11 fixed bytes and the five letters of its name. Both
    // instances now cost the same, though one of them has two groups.
    EXPECT_EQ(single->GetDataSize(), 11u + 5);
    EXPECT_EQ(grouped->GetDataSize(), 11u + 5);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
}

TEST_F(BoneTest, MissingOrWrongShapeDropsOnlyThatInstance) {
    // The first block names id 99, which no node has, and carries a nested group that must be read
    // past to reach the next block. The second names a bone, which is no shape. The third is sound
    // and must survive the other two.
    std::string list = "\t\tINSTANCE gone {\n\t\t\tobject_id 99\n\t\t\tnum_uv_sets 0\n\t\t\tMATERIAL_GROUP {\n"
                       "\t\t\t\tmaterial_id 0\n\t\t\t\tnum_face_indices 1\n\t\t\t\t\t3 \n\t\t\t}\n\t\t}\n"
                       "\t\tINSTANCE wrong {\n\t\t\tobject_id 2\n\t\t\tnum_uv_sets 0\n\t\t}\n"
                       "\t\tINSTANCE kept {\n\t\t\tobject_id 1\n\t\t\tnum_uv_sets 0\n\t\t}\n";
    std::string text = kHeader + "LOCATOR loc\n{\n\tid 1\n}\n" +
                       BoneChunk("BONE", "other", 2, DefaultTail()) +
                       BoneChunk("BONE", "b", 3, DefaultTail(), "\tparent 0\n\tchild_joints 0\n", list);
    XModel model;
    // The read still returns 0: an instance that cannot be linked gives a warning and does not
    // fail the load.
    ASSERT_EQ(ReadText(model, text), 0) << log.All();
    EXPECT_TRUE(log.Has(kLogWarning, "Shape ID 99 : name gone not found.")) << log.All();
    EXPECT_TRUE(log.Has(kLogWarning, "Shape ID 2 : name wrong is not a shape.")) << log.All();
    XBone* bone = BoneNamed(model, "b");
    ASSERT_NE(bone, nullptr);
    XArray<XInstance*> instances;
    ASSERT_TRUE(bone->GetInstances(instances));
    ASSERT_EQ(instances.Size(), 1u);
    EXPECT_EQ(instances[0]->GetName(), "kept");
    EXPECT_EQ(instances[0]->GetShape(), model.FindNode(std::string("loc")));
}

TEST_F(BoneTest, TwoBlocksOfOneShapeGiveOneInstance) {
    // Both blocks name the same bone and the same shape. The second adds its group to the existing
    // instance, so group 1 holds the single face 3.
    std::string list = "INSTANCE a { object_id 1 num_uv_sets 0 MATERIAL_GROUP { material_id 0 num_face_indices 2 1 2 } }\n"
                       "INSTANCE a { object_id 1 num_uv_sets 0 MATERIAL_GROUP { material_id 0 num_face_indices 1 3 } }";
    std::string text = kHeader + "LOCATOR loc\n{\n\tid 1\n}\n" +
                       BoneChunk("BONE", "b", 2, DefaultTail(), "\tparent 0\n\tchild_joints 0\n", list);
    XModel model;
    ASSERT_EQ(ReadText(model, text), 0) << log.All();
    ASSERT_EQ(model.Instances().Size(), 1u);
    XInstance* instance = model.Instances()[0];
    ASSERT_EQ(instance->GetNumMaterialGroups(), 2u);
    EXPECT_EQ(instance->GetGroup(1)->faces.Size(), 1u);
    XShape* shape = NodeCast<XShape>(model.FindNode(std::string("loc")));
    // The shape too must list the shared instance once, not once for each block.
    EXPECT_EQ(shape->InstanceIds().Size(), 1u);
}

TEST_F(BoneTest, BinaryCountsAndPoseTransfer) {
    XModel model;
    XBone* bone = NodeCast<XBone>(model.CreateNode(86));
    XBase* locator = model.CreateNode(49);
    model.CreateInstance(bone, locator);
    // The body ends with one instance record of 11 + 5 bytes, and the four bytes in front of it
    // are the instance count. The cuts below rely on that layout.
    std::string bytes = VRQTest::BinaryBodyOf(*bone);
    ASSERT_EQ(bytes.size() + 8, bone->GetDataSize());

    // Cut inside the pose, inside the instance record, a count that lies, and a
    // joint whose own flag is missing: no read leaves instances behind.
    struct Case {
        const char* name;
        int type;
        std::string bytes;
    };
    std::string lying = bytes;
    // This is the first byte of the instance count. On a little-endian host it turns the count of
    // 1 into 127, far more records than the bytes hold.
    lying[bytes.size() - (11 + 5) - 4] = '\x7f';
    // The first cut keeps the name length (2), the name (5), the id (4) and 20 bytes of the pose.
    // The last case reads a plain bone's bytes as a joint, so the data ends just where the joint's
    // flag byte should be.
    const Case cases[] = {
        {"pose cut after its rotation", 86, bytes.substr(0, 2 + 5 + 4 + 20)},
        {"record cut", 86, bytes.substr(0, bytes.size() - 2)},
        {"count beyond the chunk", 86, lying},
        {"joint flag missing", 87, bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XModel target;
        // The test owns this node. It is declared after the model and is therefore destroyed
        // first, while the model it refers to still exists.
        std::unique_ptr<XBase> read(target.CreateRegisteredNode(c.type));
        EXPECT_FALSE(VRQTest::ReadBinaryBody(*read, c.bytes));
        EXPECT_TRUE(target.Instances().Empty());
    }

    XBonePose poses[2];
    // A return of 0 from TransferPoses means failure, and the lambda turns that into the bool the
    // helper expects.
    EXPECT_FALSE(VRQTest::ReadBytesWith(std::string(60, '\0'),
                                        [&poses](XFileIO& io) { return TransferPoses(io, poses, 2) != 0; }));
    EXPECT_TRUE(log.Has(kLogError, "expected to read/write 2 elements got 3")) << log.All();
}

TEST_F(BoneTest, AddChildRefusesDuplicatesAndCycles) {
    XModel model;
    XBone* a = NodeCast<XBone>(model.CreateNode(86));
    XBone* b = NodeCast<XBone>(model.CreateNode(86));
    XBone* c = NodeCast<XBone>(model.CreateNode(86));
    // This bone refers to the model but was not made by CreateNode, so AddChild refuses it as a
    // child further down.
    XBone outside(&model);
    EXPECT_TRUE(a->AddChild(b));
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_FALSE(a->AddChild(b));
    EXPECT_TRUE(log.Has(kLogError, "Cannot add \"node2\" as a child, since it is already a child of \"node1\""));
    // The link a to b already exists, so b to a would close a loop. The refusal names both nodes
    // in the log.
    EXPECT_FALSE(b->AddChild(a));
    EXPECT_TRUE(log.Has(kLogError, "Cannot add \"node1\" as a child, since it is a parent of this node \"node2\""));
    EXPECT_FALSE(a->AddChild(a));
    EXPECT_FALSE(a->AddChild(nullptr));
    EXPECT_FALSE(a->AddChild(&outside));
    EXPECT_TRUE(a->IsDescendant(b));
    EXPECT_FALSE(a->IsDescendant(c));

    XArray<XBone*> children;
    children.PushBack(c);
    EXPECT_TRUE(b->SetChildren(children));
    // The bone c hangs below b, which hangs below a, so the test has to climb more than one level.
    EXPECT_TRUE(a->IsDescendant(c));
    children.PushBack(nullptr);
    EXPECT_FALSE(c->SetChildren(children));
    children.Clear();
    children.PushBack(c);
    EXPECT_FALSE(c->SetChildren(children)); // a bone below itself
}

TEST_F(BoneTest, DescentTestsEndOnCyclicParentIds) {
    // Each bone names the other as its parent.
    std::string text = kHeader + BoneChunk("BONE", "a", 1, DefaultTail(), "\tparent 2\n\tchild_joints 1 2\n") +
                       BoneChunk("BONE", "b", 2, DefaultTail(), "\tparent 1\n\tchild_joints 1 1\n");
    std::string path = TempPath("parent_cycle.vrq");
    WriteFile(path, text);
    XModel model;
    ASSERT_EQ(model.Load(path), 0) << log.All();
    XBone* a = BoneNamed(model, "a");
    XBone* b = BoneNamed(model, "b");
    EXPECT_TRUE(a->IsDescendant(b));
    EXPECT_TRUE(b->IsDescendant(a));
    XBone* fresh = NodeCast<XBone>(model.CreateNode(86));
    // Climbing from the fresh bone ends at once, as it has no parent. The next check climbs from
    // a, going round a and b without meeting the fresh bone, and must still stop.
    EXPECT_FALSE(a->IsDescendant(fresh));
    EXPECT_FALSE(fresh->IsDescendant(a));
    // Adding a bone that sits in a loop is allowed as long as the new parent is not below it.
    EXPECT_TRUE(fresh->AddChild(a));
}

TEST_F(BoneTest, ClonesEndOnCyclicParentIds) {
    // Each bone names the other as its parent and child: a clone (linked to the
    // source's parent, with children) ends and copies each bone once.
    std::string text = kHeader + BoneChunk("BONE", "a", 1, DefaultTail(), "\tparent 2\n\tchild_joints 1 2\n") +
                       BoneChunk("BONE", "b", 2, DefaultTail(), "\tparent 1\n\tchild_joints 1 1\n");
    std::string path = TempPath("clone_parent_cycle.vrq");
    WriteFile(path, text);
    XModel model;
    ASSERT_EQ(model.Load(path), 0) << log.All();
    XBone* copy = NodeCast<XBone>(BoneNamed(model, "a")->Clone());
    ASSERT_NE(copy, nullptr);
    XArray<XBase*> bones;
    model.ListNodes(bones, 86);
    // The two bones read and one copy of each make four. Following the loop once more would give a
    // higher number.
    EXPECT_EQ(bones.Size(), 4u);
}

TEST_F(BoneTest, WideFansAddChildrenWithoutWalkingTheTree) {
    // Each test walks up the parent ids: a fan of 20 thousand children under one bone
    // costs no walk of the fan.
    XModel model;
    XBone* root = NodeCast<XBone>(model.CreateNode(86));
    // AddChild checks for duplicates and loops on each of these calls, so a check that walked the
    // existing children would make the total cost grow with the square of 20000.
    for (int i = 0; i < 20000; ++i) ASSERT_TRUE(root->AddChild(NodeCast<XBone>(model.CreateNode(86))));
    XBone* tip = root;
    for (int i = 0; i < 100; ++i) {
        XBone* link = NodeCast<XBone>(model.CreateNode(86));
        ASSERT_TRUE(tip->AddChild(link));
        tip = link;
    }
    EXPECT_TRUE(root->IsDescendant(tip));
    EXPECT_FALSE(tip->IsDescendant(root));
    // The tip is 100 links below the root, so this loop can be found only by climbing the whole
    // chain.
    EXPECT_FALSE(tip->AddChild(root));
}

TEST_F(BoneTest, CyclicChildListsFromFilesEnd) {
    // a lists b, b lists a and itself: evaluation, descent tests and copies end.
    std::string text = kHeader + BoneChunk("BONE", "a", 1, DefaultTail(), "\tparent 0\n\tchild_joints 1 2\n") +
                       BoneChunk("BONE", "b", 2, DefaultTail(), "\tparent 1\n\tchild_joints 3 1 2 7\n") +
                       "LOCATOR loc\n{\n\tid 7\n}\n";
    // A real load, so that new nodes take ids after the ones read.
    std::string path = TempPath("cycle.vrq");
    WriteFile(path, text);
    XModel model;
    ASSERT_EQ(model.Load(path), 0) << log.All();
    XBone* a = BoneNamed(model, "a");
    XBone* b = BoneNamed(model, "b");
    // The move by 1 must reach b exactly once. Going round the loop again would add it a second
    // time and give 2.
    a->SetTranslate(XVector3(1, 0, 0));
    a->EvaluateWorldMatrices(XMatrix(), true);
    EXPECT_EQ(b->GetWorld(false).m[3][0], 1.0f);
    // Descent follows the parent ids: b names a as its parent, a names none.
    EXPECT_TRUE(a->IsDescendant(b));
    EXPECT_FALSE(b->IsDescendant(a));
    // A node that is no bone has no parent to lie below, whatever a child list says.
    EXPECT_FALSE(a->IsDescendant(model.FindNode(std::string("loc"))));

    XBone* copy = NodeCast<XBone>(a->Clone());
    ASSERT_NE(copy, nullptr);
    XArray<XBone*> children;
    ASSERT_TRUE(copy->GetChildren(children));
    // The copy of a has one child, and the next check shows that it is a new bone and not b
    // itself.
    ASSERT_EQ(children.Size(), 1u);
    EXPECT_NE(children[0], b);
    // b's clone lists no locator and no second copy of a or b.
    EXPECT_TRUE(children[0]->ChildIds().Empty());
    XArray<XBase*> bones;
    model.ListNodes(bones, 86);
    // Two bones from the file and two copies; the list of b names itself and a, and neither entry
    // may produce another copy.
    EXPECT_EQ(bones.Size(), 4u);
}

TEST_F(BoneTest, CloneCopiesPoseMatricesAndPivotTranslates) {
    XModel model;
    XBone* parent = NodeCast<XBone>(model.CreateNode(86));
    XJoint* source = NodeCast<XJoint>(model.CreateNode(87));
    XBone* child = NodeCast<XBone>(model.CreateNode(86));
    XBase* locator = model.CreateNode(49);
    ASSERT_TRUE(parent->AddChild(source));
    ASSERT_TRUE(source->AddChild(child));
    model.CreateInstance(source, locator);
    source->SetTranslate(XVector3(0, 0.01f, 0));
    source->SetScale(XVector3(0.01f, 0.01f, 0.01f));
    source->SetScalePivotTranslate(XVector3(1, 2, 3));
    source->SetRotatePivotTranslate(XVector3(4, 5, 6));
    source->SetSegmentScaleCompensate(false);
    source->SetLimit(3, 0.5f);
    source->SetRotateOrder(4);
    // The matrices are computed before the copy is made, so they differ from the defaults. The
    // copy is never evaluated here, so equal matrices below mean that they were copied with the
    // pose.
    source->EvaluateWorldMatrices(XMatrix(), false);

    XJoint* copy = NodeCast<XJoint>(source->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetSegmentScaleCompensate());
    EXPECT_EQ(copy->GetScalePivotTranslate(), XVector3(1, 2, 3));
    EXPECT_EQ(copy->GetRotatePivotTranslate(), XVector3(4, 5, 6));
    EXPECT_EQ(copy->GetLimit(3), 0.5f);
    EXPECT_EQ(copy->GetRotateOrder(), 4u);
    EXPECT_EQ(copy->GetWorld(false), source->GetWorld(false));
    EXPECT_EQ(copy->GetInverse(false), source->GetInverse(false));
    EXPECT_EQ(copy->GetInverseTranspose(false), source->GetInverseTranspose(false));
    // Copy flags: linked to the source's parent, children cloned, instance ids shared.
    EXPECT_EQ(copy->GetParent(), parent);
    // The copy is linked below the same parent, so the parent now lists both the source and the
    // copy.
    EXPECT_EQ(parent->ChildIds().Size(), 2u);
    XArray<XBone*> children;
    ASSERT_TRUE(copy->GetChildren(children));
    // The children are copied too: the copy's child is a new bone that names the copy as its
    // parent, and the source keeps its own.
    EXPECT_NE(children[0], child);
    EXPECT_EQ(children[0]->GetParent(), copy);
    EXPECT_EQ(copy->InstanceIds().Size(), 1u);
    EXPECT_TRUE(model.GetCopyFlags().Test(kCopyLinkToParent | kCopyChildren));

    // With all three flags off the clone stands alone. A parent id of 0 means no parent, and the
    // child and instance lists are empty.
    model.GetCopyFlags().Clear(kCopyLinkToParent | kCopyChildren | kCopyInstanceIds);
    XBone* plain = NodeCast<XBone>(source->Clone());
    EXPECT_EQ(plain->GetParentId(), 0u);
    EXPECT_TRUE(plain->ChildIds().Empty());
    EXPECT_TRUE(plain->InstanceIds().Empty());
}

TEST_F(BoneTest, DeathAndDeleteSets) {
    XModel model;
    XBone* bone = NodeCast<XBone>(model.CreateNode(86));
    XBone* child = NodeCast<XBone>(model.CreateNode(86));
    XBase* shape = model.CreateNode(49);
    XBase* material = model.CreateNode(10);
    bone->AddChild(child);
    XInstance* instance = model.CreateInstance(bone, shape);
    instance->SetMaterial(material, 0);
    instance->SetMaterial(material, 1);

    XIdSet ids;
    // PreDelete collects the ids of the nodes below the bone, here its child and its instanced
    // shape. The material is not among them, although the instance uses it.
    bone->PreDelete(ids);
    EXPECT_EQ(ids, (XIdSet{child->GetId(), shape->GetId()}));

    // Both groups use the dying material, but one call resets only the first match. Group 0 goes
    // to 0 and group 1 still names it.
    EXPECT_TRUE(bone->NodeDeath(material->GetId()));
    EXPECT_EQ(instance->GetGroup(0)->material, 0u);
    EXPECT_EQ(instance->GetGroup(1)->material, material->GetId());
    // A child whose parent dies becomes a root: its parent id goes back to 0.
    EXPECT_TRUE(child->NodeDeath(bone->GetId()));
    EXPECT_EQ(child->GetParentId(), 0u);
    // An instance cannot outlast its shape. It leaves both the model and the bone's id list, so
    // the instance pointer from above must not be used after this line.
    EXPECT_TRUE(bone->NodeDeath(shape->GetId()));
    EXPECT_TRUE(model.Instances().Empty());
    EXPECT_TRUE(bone->InstanceIds().Empty());
    EXPECT_TRUE(bone->NodeDeath(child->GetId()));
    EXPECT_TRUE(bone->ChildIds().Empty());
}
