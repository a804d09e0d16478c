// Animation cycles: every transform's frames, the curve lists of animated custom nodes and
// the chunks of script-declared anim nodes.
#include "TakeFixture.h"

#include <MAnimControl.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "ChunkFrame.h"
#include "animation/AnimationWriters.h"
#include "animation/TransformSample.h"
#include "TakeRequest.h"
#include "VRQ/AnimCycle.h"
#include "converters/CustomNodeTypes.h"
#include "vrqhost/WorkCounts.h"

namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa". The tests pass "\n\t\t" to count lines that begin with two tabs, since each such
// line brings its own newline.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Bone b sits under a and climbs from 0 at frame 1 to 24 at frame 25, one unit a frame, so its
// height at frame f is f - 1. The space in the scene's name is deliberate: the cycle has to come
// out as three_bones.
const char* const kThreeBones =
    "file -rename \"/scenes/three bones.ma\"; createNode transform -n a; createNode transform -n b -p a;"
    "createNode transform -n c; setKeyframe -at ty -t 1 -v 0 b; setKeyframe -at ty -t 25 -v 24 b;";

TEST_F(TakeTest, ACycleHoldsEveryTransformOnEveryFrame) {
    mel(kThreeBones);
    // With -timeline=0 the range comes from -start and -end; the backward-range test below uses
    // -timeline=1 to take it from the playback options instead.
    const std::string cycle = Cycle("-timeline=0;-start=1;-end=25;");
    // rfind with position 0 can match at the very start of the text alone, so this is a prefix
    // test and pins the order of the header fields.
    ASSERT_EQ(cycle.rfind("ANIM_CYCLE \"three_bones\"\n{\n\tnum_bones 3\n\tstart 1\n\tend 25\n\tnum_frames 25\n\tfps 24\n"
                          "\tBONE_ANIM ",
                          0),
              0u)
        << cycle;
    EXPECT_EQ(Count(cycle, "\tBONE_ANIM "), 3u);
    // Both ends of the range are included: 25 frames for each of 3 bones makes 75 lines.
    EXPECT_EQ(Count(cycle, "\n\t\t"), 75u);
    // Each line: a quaternion, the translation and the scale.
    std::istringstream lines(cycle);
    std::string line;
    size_t frameLines = 0;
    while (std::getline(lines, line)) {
        // Header fields, chunk names and braces carry one tab at most, so two leading tabs pick
        // out the frame lines.
        if (line.rfind("\t\t", 0) != 0) continue;
        std::istringstream numbers(line);
        double v = 0;
        size_t n = 0;
        while (numbers >> v) ++n;
        // Four numbers of rotation, three of translation and three of scale. Extraction stops at
        // the first word that is no number, so a stray word in the line would also show up as a
        // wrong count.
        EXPECT_EQ(n, 10u) << line;
        ++frameLines;
    }
    EXPECT_EQ(frameLines, 75u);
    // The keys give 24 * (13 - 1) / 24 = 12 for the height, between an identity rotation and a
    // scale of one.
    EXPECT_NE(cycle.find("\t\t0 0 0 1 0 12 0 1 1 1\n"), std::string::npos) << "b at frame 13";
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(TakeTest, AnEndBetweenFramesGoesUpToTheNextAndWarnsOnce) {
    mel(kThreeBones);
    const std::string cycle = Cycle("-timeline=0;-start=1;-end=10.5;");
    // 10.5 is raised to 11, and the header shows the raised end. The count follows from it: 11 - 1
    // + 1 = 11 frames, hence 33 lines for three bones.
    EXPECT_NE(cycle.find("\tstart 1\n\tend 11\n\tnum_frames 11\n"), std::string::npos) << cycle;
    EXPECT_EQ(Count(cycle, "\n\t\t"), 33u);
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(TakeTest, ACycleLoadsAndConvertsWithItsBones) {
    mel(kThreeBones);
    // Here the text goes through the loader as well, so the test fails if writer and reader
    // disagree about the format. With -vrq_new_anims=0 the animation arrives as an entry of
    // AnimCycles().
    ExportAndLoad("-vrq_new_anims=0;-timeline=0;-start=1;-end=25;", [&](VRQ::XModel& model) {
        ASSERT_EQ(model.AnimCycles().Size(), 1u);
        auto* cycle = dynamic_cast<VRQ::XAnimCycle*>(model.AnimCycles()[0]);
        ASSERT_NE(cycle, nullptr);
        EXPECT_EQ(cycle->Name(), "three_bones");
        EXPECT_EQ(cycle->GetNumFrames(), 25u);
        EXPECT_EQ(cycle->GetFramesPerSecond(), 24.0f);
        ASSERT_EQ(cycle->Bones().size(), 3u);
        const VRQ::XBase* b = model.FindNode("b");
        ASSERT_NE(b, nullptr);
        // Bone tracks are looked up by node id, which is why b is first found by name in the
        // loaded model.
        const VRQ::XBoneAnim* frames = cycle->Bones().at(b->GetId());
        ASSERT_EQ(frames->translations.Size(), 25u);
        // Index 0 is frame 1, so index 12 is frame 13, where b stands at 12.
        EXPECT_FLOAT_EQ(frames->translations[12].y, 12.0f);
        EXPECT_FLOAT_EQ(frames->rotations[0].w, 1.0f);
    });
}

// The playback range is taken as it stands; one that ends before it starts has no frame.
TEST_F(TakeTest, ABackwardPlaybackRangeGivesACycleWithoutFrames) {
    // The plain formula would give 3 - 7 + 1 = -3 frames. The header must keep start 7 and end 3
    // unchanged, yet report 0 frames and write no frame line.
    mel(std::string(kThreeBones) + "playbackOptions -min 7 -max 3;");
    const std::string cycle = Cycle("-timeline=1;");
    EXPECT_NE(cycle.find("\tstart 7\n\tend 3\n\tnum_frames 0\n"), std::string::npos) << cycle;
    EXPECT_EQ(Count(cycle, "\n\t\t"), 0u);
    // The loader has to accept a cycle whose bones have no frame lines.
    ExportAndLoad("-vrq_new_anims=0;-timeline=1;", [&](VRQ::XModel& model) {
        ASSERT_EQ(model.AnimCycles().Size(), 1u);
        EXPECT_EQ(dynamic_cast<VRQ::XAnimCycle*>(model.AnimCycles()[0])->GetNumFrames(), 0u);
    });
}

class CycleWriterTest : public WriterTest {
protected:
    std::string CurveLists(const std::string& options) {
        // The case's options follow the full default string, so a test names just the settings it
        // is about.
        UseOptions(std::string(VRQ::kDefaultOptionString) + options);
        // As inside a cycle at the top level.
        return Written([](VRQ::ChunkWriter& w) {
            // The expected text starts with one tab, which comes from this indent; without it the
            // comparison would fail on the first character.
            w.PushIndent();
            return w.WriteAnimCurveLists();
        });
    }
};

// The scene has three situations: rig.tx has a curve with two keys, rig.ty has a curve with none,
// and plain has no curve. The expected text has one list with one curve, so the keyless curve is
// left out of num_curves too, and plain gets no empty list.
TEST_F(CycleWriterTest, CurveListsComeUnderTheTakeOptionsTwoAndThreeWithKeyedCurvesOnly) {
    mel("createNode transform -n rig; setKeyframe -at tx -t 1 -v 0 rig; setKeyframe -at tx -t 10 -v 9 rig;"
        "createNode animCurveTL -n idle; connectAttr idle.output rig.ty; createNode transform -n plain;");
    // The list names its node by id, so rig needs one before anything is written.
    R().AssignId("rig");
    VRQ::AddAnimatedCustomNode(Node("rig"));
    VRQ::AddAnimatedCustomNode(Node("plain"));
    EXPECT_EQ(CurveLists("-animTakeOptions=1;"), "");
    const std::string expected =
        "\tANIM_CURVE_LIST acrig\n\t{\n\t\tnode " + IdText("rig") +
        "\n\t\tnum_curves 1\n\t\tANIM_CURVE rig_translateX\n\t\t{\n\t\t\tattr_name translateX\n\t\t\tnum_keys 2\n"
        "\t\t\t\ttime 1 value 0 in 3 out 3\n\t\t\t\ttime 10 value 9 in 3 out 3\n\t\t}\n\t}\n";
    // Both option values must give the very same text; value 1 above gives none.
    EXPECT_EQ(CurveLists("-animTakeOptions=2;"), expected);
    EXPECT_EQ(CurveLists("-animTakeOptions=3;"), expected);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CycleWriterTest, AnimNodesAreWrittenInsideTheCycle) {
    mel("createNode transform -n a; createNode network -n clip1; createNode network -n other;");
    // The declaration is for the node type, so both network nodes become CLIP chunks, not just the
    // one whose name suggests it.
    DeclareNewType("network", "CLIP", VRQ::NewNodeDesc::kAnim);
    Collect("-timeline=0;-start=1;-end=1;");
    const std::string text = Written([](VRQ::ChunkWriter& w) { return w.WriteAnimCycle(VRQ::DefaultTake()); });
    const size_t clip = text.find("\tCLIP clip1\n\t{\n\t\tid ");
    ASSERT_NE(clip, std::string::npos) << text;
    EXPECT_NE(text.find("\tCLIP other\n"), std::string::npos);
    // The anim nodes have to follow the bones.
    EXPECT_GT(clip, text.find("\tBONE_ANIM "));
    // The last five characters are a closing brace at one tab and then one at no indent. The CLIP
    // chunk is therefore closed before the cycle is, which shows that it lies inside.
    EXPECT_EQ(text.substr(text.size() - 5), "\t}\n}\n") << text;
}

// Transforms that nothing drives are sampled once; what the cycle writes must still be,
// bone by bone, what sampling on every frame gives, under the options that make a sample
// read its ancestors' matrices as well.
TEST_F(CycleWriterTest, EveryBoneHoldsWhatSamplingEachFrameGives) {
    // mover is keyed in height and in width. rider and loose have no keys but hang below it, loose
    // with its inheritance switched off; ground and knee have no keys and no parent. A shortcut
    // that looked at a bone's own keys alone would go wrong on the second group.
    mel("createNode transform -n mover; setKeyframe -at ty -t 1 -v 0 mover; setKeyframe -at ty -t 5 -v 8 mover;"
        "setKeyframe -at sx -t 1 -v 1 mover; setKeyframe -at sx -t 5 -v 3 mover;"
        "createNode transform -n rider -p mover; setAttr rider.tx 1; setAttr rider.ty 2;"
        "createNode transform -n loose -p mover; setAttr loose.inheritsTransform 0; setAttr loose.tx 4;"
        "createNode transform -n ground; setAttr ground.rz 30; createNode joint -n knee;");
    struct Case {
        const char* options;
        const char* movingStill;  // a transform without keys whose frames differ all the same
    };
    // Each row names the bone that would betray a wrong shortcut. Under -remove_scale=1 it is
    // rider: its x of 1 is multiplied by mover's width, which grows from 1 to 3 over the five
    // frames.
    const Case cases[] = {{"", "loose"}, {"-remove_scale=1;", "rider"}, {"-compact=1;", "loose"}};
    for (const Case& c : cases) {
        Collect(std::string(c.options) + "-timeline=0;-start=1;-end=5;");
        const std::string text = Written([](VRQ::ChunkWriter& w) { return w.WriteAnimCycle(VRQ::DefaultTake()); });
        for (const char* bone : {"mover", "rider", "loose", "ground", "knee"}) {
            std::ostringstream expected;
            expected << "\tBONE_ANIM " << Id(bone) << "\n\t{\n";
            std::string first, last;
            for (int frame = 1; frame <= 5; ++frame) {
                // SampleTransform reads the scene as it stands at the current time, so the time
                // has to be moved before each sample.
                MAnimControl::setCurrentTime(MTime(frame, MTime::uiUnit()));
                // A fresh sample for each frame keeps anything from an earlier frame out of the
                // expected text.
                VRQ::TransformSample sample;
                ASSERT_TRUE(VRQ::SampleTransform(Node(bone), sample)) << bone;
                std::ostringstream line;
                VRQ::WriteBoneAnimSample(line, sample);
                (frame == 1 ? first : last) = line.str();
                expected << line.str();
            }
            expected << "\t}\n";
            // The searched text runs from the bone's header to its closing brace, so a missing,
            // extra or reordered frame line breaks the match.
            EXPECT_NE(text.find(expected.str()), std::string::npos) << c.options << bone << "\n" << text;
            if (std::string(bone) == c.movingStill) {
                // This guards the test itself: if the first and last frame were equal, a cycle
                // that wrongly repeated one sample would pass unnoticed.
                EXPECT_NE(first, last) << c.options << bone;
            }
        }
    }
    EXPECT_TRUE(Errors().empty());
}

// A frame line holds what a stream writes at its default precision for each number, a NaN
// as 0: zeros, ones and their neighbours included.
TEST(BoneAnimLineTest, NumbersAreWhatAStreamWrites) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // At six significant digits 1.0000001 and 0.9999999 both print as 1, while -0.0 prints as -0
    // and 1e6 as 1e+06. A shortcut for zeros and ones must reproduce these. The rotations are not
    // unit quaternions, so the writer must not normalise them either.
    const double samples[][10] = {{0, -0.0, 1, -1, nan, 1.0000001, 0.9999999, 1e-300, -1e-300, 6.123233995736766e-17},
                                  {0.5, 0, 0, 0.8660254, 12, 0, 0, 1, 1, 1},
                                  {1, 1, 1, 1, 2, 1e6, 1e-5, 123456789, -0.1, 0}};
    for (const auto& v : samples) {
        VRQ::TransformSample sample;
        sample.rotation = MQuaternion(v[0], v[1], v[2], v[3]);
        sample.translation = MVector(v[4], v[5], v[6]);
        sample.scale = {v[7], v[8], v[9]};
        std::ostringstream expected, line;
        expected << "\t\t";
        for (int i = 0; i < 10; ++i) expected << (i ? " " : "") << (std::isnan(v[i]) ? 0.0 : v[i]);
        expected << "\n";
        // The last argument is a repeat count: 2 must give the same line twice, so one sample can
        // fill several frames.
        VRQ::WriteBoneAnimSample(line, sample, 2);
        EXPECT_EQ(line.str(), expected.str() + expected.str());
    }
}

// A cycle binds each bone's plugs on its first frame: sampled from their channels (without
// -remove_scale, which reads the ancestors' matrices too), a longer range makes no more name
// lookups, input searches or slot lookups, only more reads.
TEST_F(CycleWriterTest, MoreFramesMakeNoMoreLookups) {
    mel(kThreeBones);
    struct Counts {
        std::uint64_t names, inputs, slots, reads;
    };
    auto cycleOver = [&](int frames) {
        Collect("-remove_scale=0;-timeline=0;-start=1;-end=" + std::to_string(frames) + ";");
        // This has to be a copy taken before the writing starts; a reference could follow the
        // counters as they run and make the differences zero. Collect comes earlier, so its own
        // lookups are not counted.
        const vrqhost::WorkCounts before = vrqhost::workCounts();
        const std::string text = Written([](VRQ::ChunkWriter& w) { return w.WriteAnimCycle(VRQ::DefaultTake()); });
        // Confirms that the frames were really written, 30 lines for the short run and 120 for the
        // long one, before their costs are compared.
        EXPECT_EQ(Count(text, "\n\t\t"), 3u * static_cast<size_t>(frames));
        const vrqhost::WorkCounts& after = vrqhost::workCounts();
        return Counts{after.nameLookups - before.nameLookups, after.inputLookups - before.inputLookups,
                      after.slotLookups - before.slotLookups, after.plugReads - before.plugReads};
    };
    const Counts short_ = cycleOver(10), long_ = cycleOver(40);
    EXPECT_EQ(long_.names, short_.names);
    EXPECT_EQ(long_.inputs, short_.inputs);
    EXPECT_EQ(long_.slots, short_.slots);
    // Reads must grow with the range. Without this check, a writer that sampled nothing after the
    // first frame would satisfy the three equalities above.
    EXPECT_GT(long_.reads, short_.reads);
}

} // namespace
