// Animation cycles: the text the reader requires and the writer gives back, the
// binary body with its lists before its bones, sizes, copies, node deaths, and
// damaged input in either form.
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::BytesOfU32;
using VRQTest::kHeader;
using VRQTest::LibraryTest;

namespace {

// These lines follow num_bones in a cycle's text. They state the same range and rate that Built()
// sets through SetFrameRange(1, 2, 2) and SetFramesPerSecond(30), so the two must be changed
// together.
const std::string kHead = "\tstart 1\n\tend 2\n\tnum_frames 2\n\tfps 30\n";

std::string Frame(const std::string& rotation, const std::string& translation, const std::string& scale) {
    return "\t\t" + rotation + "\t" + translation + "\t" + scale + "\n";
}

// Two bones (ids 3 and 7) of two frames each and one curve list on node 5.
const std::string kCycleText =
    "ANIM_CYCLE \"walk\"\n{\n\tnum_bones 2\n" + kHead + "\tBONE_ANIM 3\n\t{\n" +
    Frame("0 0 0 1", "1 2 3", "1 1 1") + Frame("0.5 0 0 0.866025", "4 5 6", "2 2 2") + "\t}\n" +
    "\tBONE_ANIM 7\n\t{\n" + Frame("0 0 0 1", "0 0 0", "1 1 1") + Frame("0 0.1 0 0.994987", "0 0 1.5", "1 1 1") +
    "\t}\n\tANIM_CURVE_LIST arm\n\t{\n\t\tnode 5\n\t\tnum_curves 1\n\t\tANIM_CURVE tx\n\t\t{\n"
    "\t\t\tattr_name translateX\n\t\t\tnum_keys 2\n\t\t\t\ttime 1 value 0 in 0 out 0\n"
    "\t\t\t\ttime 2 value 3.5 in 0.25 out -0.25\n\t\t}\n\t}\n}\n";

class AnimCycleTest : public LibraryTest {
protected:
    // Returns null unless the model ends up with exactly one cycle. A failed read is recorded but
    // doesn't stop the test, so callers assert on the pointer before using it.
    XAnimCycle* Load(const std::string& chunk) {
        EXPECT_EQ(VRQTest::ReadText(model, kHeader + chunk), 0) << log.All();
        return model.AnimCycles().Size() == 1 ? NodeCast<XAnimCycle>(model.AnimCycles()[0]) : nullptr;
    }
    // A cycle built in code: bones made in descending id order, and one list.
    XAnimCycle* Built() {
        XAnimCycle* cycle = new XAnimCycle(&model);
        cycle->SetName("walk");
        cycle->SetFrameRange(1, 2, 2);
        cycle->SetFramesPerSecond(30);
        XBoneAnim* seven = new XBoneAnim;
        // Resize() fills the frames with identity rotation, zero translation and unit scale. Only
        // what differs is set below, and bone 7's first frame relies on the fill to match its line
        // in kCycleText.
        seven->Resize(2);
        seven->rotations[1] = XQuaternion(0, 0.1f, 0, 0.994987f);
        seven->translations[1] = XVector3(0, 0, 1.5f);
        cycle->AddBone(7, seven);
        XBoneAnim* three = new XBoneAnim;
        three->Resize(2);
        three->translations[0] = XVector3(1, 2, 3);
        three->rotations[1] = XQuaternion(0.5f, 0, 0, 0.866025f);
        three->translations[1] = XVector3(4, 5, 6);
        three->scales[1] = XVector3(2, 2, 2);
        cycle->AddBone(3, three);
        XAnimCurveList* curves = new XAnimCurveList(&model);
        curves->SetName("arm");
        // ReadChunk() starts inside the list's braces, so the keyword and name are left out and
        // the name is set by hand above. The first closing brace ends the curve and the second
        // ends the list.
        XTextIn list("node 5\nnum_curves 1\nANIM_CURVE tx\n{\nattr_name translateX\nnum_keys 2\n"
                     "time 1 value 0 in 0 out 0\ntime 2 value 3.5 in 0.25 out -0.25\n}\n}\n");
        EXPECT_TRUE(curves->ReadChunk(list)) << log.All();
        cycle->AddCurveList(curves);
        model.AddAnimCycle(cycle);
        return cycle;
    }
    XModel model;
};

std::string TextOf(XAnimCycle& cycle) {
    XTextOut out;
    EXPECT_TRUE(cycle.WriteChunk(out));
    return out.Take();
}

TEST_F(AnimCycleTest, ANewCycleWritesOneFrameAtTwentyFour) {
    XAnimCycle cycle(&model);
    cycle.SetName("c");
    EXPECT_EQ(TextOf(cycle), "ANIM_CYCLE \"c\"\n{\n\tnum_bones 0\n\tstart 0\n\tend 0\n\tnum_frames 1\n\tfps 24\n}\n");
    EXPECT_EQ(cycle.GetNumFrames(), 1u);
    EXPECT_EQ(cycle.GetFramesPerSecond(), 24.0f);
}

// Built() adds bone 7 before bone 3, while kCycleText has 3 first, so the match shows that the
// order comes from the ids and not from the calls.
TEST_F(AnimCycleTest, BonesAreWrittenInAscendingIdAfterTheHeadAndBeforeTheLists) {
    XAnimCycle* cycle = Built();
    EXPECT_EQ(TextOf(*cycle), kCycleText);
}

TEST_F(AnimCycleTest, TextAndBinaryFormsRoundTrip) {
    XAnimCycle* cycle = Load(kCycleText);
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(TextOf(*cycle), kCycleText);
    XModel binary;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("cycle.vrq"), binary), 0) << log.All();
    ASSERT_EQ(binary.AnimCycles().Size(), 1u);
    XAnimCycle* back = NodeCast<XAnimCycle>(binary.AnimCycles()[0]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(TextOf(*back), kCycleText);
    ASSERT_EQ(back->CurveLists().Size(), 1u);
    // The list has to belong to the model it was read into; a pointer to the source model would
    // still pass the text comparison above.
    EXPECT_EQ(back->CurveLists()[0]->GetModel(), &binary);
}

TEST_F(AnimCycleTest, TheSizeIsTheBytesWrittenAndListsComeBeforeBones) {
    XAnimCycle* cycle = Built();
    std::string body = VRQTest::BinaryBodyOf(*cycle);
    // Header 8, name 2 + 4, id 4, fixed words 24, bones 2 x (16 + 2 x 40), list 3 + 10 + curve 2 + 10 + 16 x 2 + 8.
    EXPECT_EQ(cycle->GetDataSize(), 8 + body.size());
    // The 24 bytes are four words of range and rate, the list count and the bone count. A bone has
    // an id and three counts, 16 bytes, and two frames of ten floats, 80. The sum is 291.
    EXPECT_EQ(body.size(), 6u + 4 + 24 + 2 * (16 + 2 * 40) + (3 + 10) + (2 + 10 + 32 + 8));
    // A two-byte length of 3 comes before the name. The literal is split because 'a' is a hex
    // digit and would join the escape before it, and the explicit length 5 keeps the zero byte
    // from ending the string.
    size_t list = body.find(std::string("\x03\x00" "arm", 5));
    size_t firstBone = body.find(BytesOfU32(3) + BytesOfU32(2));
    ASSERT_NE(list, std::string::npos);
    ASSERT_NE(firstBone, std::string::npos);
    EXPECT_LT(list, firstBone);
}

TEST_F(AnimCycleTest, ACopyIsDeepAndItsListsUseTheCopysModel) {
    XAnimCycle* source = Built();
    XModel other;
    XAnimCycle copy(&other);
    copy.SetName("walk");
    copy.DoCopy(source);
    EXPECT_EQ(TextOf(copy), kCycleText);
    ASSERT_EQ(copy.CurveLists().Size(), 1u);
    EXPECT_NE(copy.CurveLists()[0], source->CurveLists()[0]);
    EXPECT_EQ(copy.CurveLists()[0]->GetModel(), &other);
    EXPECT_NE(copy.Bones().at(3), source->Bones().at(3));
    // Only the source loses bone 3; a shared record or map would show up as a missing entry in the
    // copy.
    model.AnimCycles()[0]->NodeDeath(3);
    EXPECT_EQ(copy.Bones().count(3), 1u);
}

// Node 3 is used by a bone and node 5 by the curve list, so each call must shrink one container
// and leave the other at its size.
TEST_F(AnimCycleTest, NodeDeathDropsTheBoneRecordAndTheListOfTheNode) {
    XAnimCycle* cycle = Built();
    EXPECT_TRUE(cycle->NodeDeath(3));
    EXPECT_EQ(cycle->Bones().count(3), 0u);
    EXPECT_EQ(cycle->Bones().size(), 1u);
    EXPECT_EQ(cycle->CurveLists().Size(), 1u);
    EXPECT_TRUE(cycle->NodeDeath(5));
    EXPECT_EQ(cycle->CurveLists().Size(), 0u);
    EXPECT_EQ(cycle->Bones().size(), 1u);
}

// Zero frames is a valid count: the braces of the bone record still have to be there but hold no
// line, and the writer gives the same text back.
TEST_F(AnimCycleTest, NoFramesGiveEmptyRecords) {
    XAnimCycle* cycle = Load("ANIM_CYCLE c\n{\n\tnum_bones 1\n\tstart 0\n\tend 0\n\tnum_frames 0\n\tfps 24\n"
                             "\tBONE_ANIM 2\n\t{\n\t}\n}\n");
    ASSERT_NE(cycle, nullptr);
    const XBoneAnim* bone = cycle->Bones().at(2);
    EXPECT_EQ(bone->rotations.Size() + bone->translations.Size() + bone->scales.Size(), 0u);
    EXPECT_EQ(TextOf(*cycle), "ANIM_CYCLE \"c\"\n{\n\tnum_bones 1\n\tstart 0\n\tend 0\n\tnum_frames 0\n\tfps 24\n"
                              "\tBONE_ANIM 2\n\t{\n\t}\n}\n");
}

// The cycle's name holds a slash and two backslashes once C++ has unescaped it, and all three are
// stripped to give walk. The second record for bone 4 is read past but dropped, so translation 1 1
// 1 stays.
TEST_F(AnimCycleTest, SkippedTokensNestedBracesStrippedNamesAndTheFirstOfTwoIds) {
    XAnimCycle* cycle = Load(
        "ANIM_CYCLE \"w/a\\\\lk\"\n{\n\tnum_bones 2\n\tstart 0\n\tend 0\n\tnum_frames 1\n\tfps 24\n"
        "\tBONE_ANIM 4\n\t{\n\t\t0 0 0 1\t1 1 1\t1 1 1\n\t}\n"
        "\tBONE_ANIM 4\n\t{\n\t\t0 0 0 1\t9 9 9\t1 1 1\n\t}\n"
        "\tstray words { nested } { { deeper } ANIM_CURVE_LIST_NOT }\n"
        "\tANIM_CURVE_LIST l\n\t{\n\t\tnode 1\n\t\tnum_curves 1\n\t\tANIM_CURVE \"t/x\"\n\t\t{\n"
        "\t\t\tattr_name tx\n\t\t\tnum_keys 0\n\t\t}\n\t}\n}\nLOCATOR after\n{\n\tid 1\n}\n");
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(cycle->Name(), "walk");
    ASSERT_EQ(cycle->Bones().size(), 1u);
    EXPECT_EQ(cycle->Bones().at(4)->translations[0], XVector3(1, 1, 1));
    ASSERT_EQ(cycle->CurveLists().Size(), 1u);
    EXPECT_EQ(cycle->CurveLists()[0]->Curves()[0]->name, "tx");
    // Finding the locator shows that the nested braces were balanced and that the cycle ended at
    // its own closing brace.
    EXPECT_NE(model.FindNode("after"), nullptr);
}

TEST_F(AnimCycleTest, DamagedTextFailsTheChunk) {
    // The head promises two frames, so a bone record needs 20 numbers; the first case gives 10. A
    // null message means that only the failure itself is checked.
    const std::string head = "ANIM_CYCLE c\n{\n\tnum_bones 1\n\tstart 0\n\tend 0\n\tnum_frames 2\n\tfps 24\n";
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"a short bone record", head + "\tBONE_ANIM 1\n\t{\n\t\t0 0 0 1 0 0 0 1 1 1\n\t}\n}\n", nullptr},
        {"a missing key", "ANIM_CYCLE c\n{\n\tnum_bones 0\n}\n", "Expected start got } [AnimCycle:"},
        {"a bad curve list", "ANIM_CYCLE c\n{\n\tnum_bones 0\n\tstart 0\n\tend 0\n\tnum_frames 1\n\tfps 24\n"
                             "\tANIM_CURVE_LIST l\n\t{\n\t\tnodes 1\n\t}\n}\n",
         "Expected node got nodes [AnimCycle:"},
        {"a huge frame count in a short text", "ANIM_CYCLE c\n{\n\tnum_bones 4000000000\n\tstart 0\n\tend 0\n"
                                               "\tnum_frames 4000000000\n\tfps 24\n\tBONE_ANIM 1\n\t{\n\t\t0\n}\n",
         nullptr},
        {"an unclosed chunk", head + "\tBONE_ANIM 1\n\t{\n" + std::string(2, 'x'), nullptr},
    };
    for (const Case& c : cases) {
        log.messages.clear();
        XModel damaged;
        EXPECT_NE(VRQTest::ReadText(damaged, kHeader + c.text), 0) << c.what;
        EXPECT_EQ(damaged.AnimCycles().Size(), 0u) << c.what;
        if (c.message) {
            EXPECT_TRUE(log.Has(kLogError, c.message)) << c.what << log.All();
        }
    }
}

TEST_F(AnimCycleTest, ShortRecordsAreWrittenWithTheFillFrames) {
    XAnimCycle* cycle = Built();
    // The range grows to three frames while the bones still hold two. The writer must pad the
    // third, as the reader wants num_frames lines for each bone and would refuse the text
    // otherwise.
    cycle->SetFrameRange(1, 3, 3);
    std::string text = TextOf(*cycle);
    EXPECT_NE(text.find(Frame("0.5 0 0 0.866025", "4 5 6", "2 2 2") + Frame("0 0 0 1", "0 0 0", "1 1 1") + "\t}\n"),
              std::string::npos)
        << text;
    XModel again;
    EXPECT_EQ(VRQTest::ReadText(again, kHeader + text), 0) << log.All();
}

TEST_F(AnimCycleTest, BinaryCountsBeyondTheBytesLeftFailTheBody) {
    XAnimCycle* cycle = Built();
    std::string body = VRQTest::BinaryBodyOf(*cycle);
    // Name 2 + 4, id 4 and four words put the list count at 26. The curve count is then at 39, the
    // key count at 59, the bone count at 95 and the patched word of the last bone at 199 of 291
    // bytes.
    size_t fixed = 6 + 4 + 16;
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    } cases[] = {
        {"list count", fixed, 0x7FFFFFFF},
        {"curve count", fixed + 4 + 5 + 4, 0x7FFFFFFF},
        {"key count", fixed + 4 + 5 + 4 + 4 + 4 + 12, 0x7FFFFFFF},
        {"bone count", body.size() - 2 * (16 + 80) - 4, 0x7FFFFFFF},
        {"scale count", body.size() - (16 + 80) + 4, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        std::string bytes = body;
        bytes.replace(c.offset, 4, BytesOfU32(c.value));
        XAnimCycle damaged(&model);
        EXPECT_FALSE(VRQTest::ReadBinaryBody(damaged, bytes)) << c.what;
    }
    // The unpatched body reads in full, so the failures above come from the counts alone.
    XAnimCycle whole(&model);
    EXPECT_TRUE(VRQTest::ReadBinaryBody(whole, body));
    EXPECT_EQ(TextOf(whole), kCycleText);
}

} // namespace
