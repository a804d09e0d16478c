// Animation takes as whole exports write them: header, range, nodes, attributes and the
// streams each binding gets.
#include "TakeFixture.h"

#include <regex>

#include <MAnimControl.h>

#include "animation/TakeRange.h"

namespace {

// The ATTR block of that name, from its keyword to its closing brace.
std::string Attr(const std::string& take, const std::string& name) {
    // The line break after the name keeps a longer name with the same beginning from matching, and
    // the two tabs tie the match to the depth of ATTR lines in a take.
    const size_t start = take.find("\t\tATTR " + name + "\n");
    if (start == std::string::npos) return "";
    // The closing brace of the attribute has two tabs and those of its streams have three, so the
    // first match ends the right block. The 5 is the length of the searched text and brings the
    // brace and its line break into the result.
    return take.substr(start, take.find("\n\t\t}\n", start) + 5 - start);
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // Moves on by one character after each hit, so overlapping occurrences are counted too.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A box whose x moves one unit a frame from frame 1 (0) to frame 10 (9).
const char* const kMovingBox =
    "file -rename \"/scenes/walk cycle.ma\"; createNode transform -n box;"
    "setKeyframe -at tx -t 1 -v 0 box; setKeyframe -at tx -t 10 -v 9 box;";

TEST_F(TakeTest, ATakeOfAMovingBoxIsWrittenLineForLine) {
    mel(kMovingBox);
    EXPECT_EQ(Take("-timeline=0;-start=1;-end=3;-animTakeOptions=3;"),
              "ANIMATION_TAKE \"walk_cycle\"\n{\n"
              "\tid  2\n\tstart_time 1\n\tend_time 3\n\tfps 24\n\tcurrent_time 0\n"
              "\tnum_animated_nodes 1\n\tnum_event_tracks 0\n"
              "\tANIM_NODE 1\n\t{\n\t\tnum_animated_attrs 4\n\t\tnum_animated_attrs_user 0\n"
              "\t\tATTR translate\n\t\t{\n\t\t\tnum_streams 2\n\t\t\telements_per_sample 3\n"
              "\t\t\tSAMPLED_KEYS\n\t\t\t{\n\t\t\t\t0 0 0\n\t\t\t\t1 0 0\n\t\t\t\t2 0 0\n\t\t\t}\n"
              "\t\t\tFCURVE_STREAM\n\t\t\t{\n\t\t\t\tnum_fcurves 1\n"
              "\t\t\t\tANIM_CURVE \n\t\t\t\t{\n\t\t\t\t\tinterpolation BEZIER_2D\n\t\t\t\t\tnum_keys 2\n"
              "\t\t\t\t\tpre_infinity kInfinityConstant\n\t\t\t\t\tpost_infinity kInfinityConstant\n"
              "\t\t\t\t\tcomponent 0\n\t\t\t\t\tindex -1\n\t\t\t\t\t1 0 3 72 3 72\n\t\t\t\t\t10 9 3 72 3 72\n"
              "\t\t\t\t}\n\t\t\t}\n\t\t}\n"
              "\t\tATTR rotation\n\t\t{\n\t\t\tnum_streams 1\n\t\t\telements_per_sample 4\n"
              "\t\t\tPOSE_KEY\n\t\t\t{\n\t\t\t\t0 0 0 1\n\t\t\t}\n\t\t}\n"
              "\t\tATTR scale\n\t\t{\n\t\t\tnum_streams 1\n\t\t\telements_per_sample 3\n"
              "\t\t\tPOSE_KEY\n\t\t\t{\n\t\t\t\t1 1 1\n\t\t\t}\n\t\t}\n"
              "\t\tATTR visible\n\t\t{\n\t\t\tnum_streams 1\n\t\t\telements_per_sample 1\n"
              "\t\t\tPOSE_KEY\n\t\t\t{\n\t\t\t\t1\n\t\t\t}\n\t\t}\n"
              "\t}\n}\n");
    // Ties the id in the text to the registry: the box has id 1 and "untitled" the next one,
    // although the take is named after the scene.
    EXPECT_EQ(untitledId, 2);
}

TEST_F(TakeTest, TheSampledStreamFollowsWhetherTheValueChanges) {
    // A turn of 360 degrees gives the negated quaternion, which is the same rotation.
    mel(std::string(kMovingBox) + "setKeyframe -at rx -t 1 -v 0 box; setKeyframe -at rx -t 2 -v 360 box;"
                                  "setKeyframe -at sy -t 1 -v 1 box; setKeyframe -at sy -t 2 -v 1.00001 box;");
    // Only frames 1 and 2 are sampled. Rotation ends a full turn further and scale differs by
    // 0.00001, so both fall back to a pose, while x moves by a whole unit and keeps its samples.
    const std::string take = Take("-timeline=0;-start=1;-end=2;");
    EXPECT_NE(Attr(take, "rotation").find("POSE_KEY\n\t\t\t{\n\t\t\t\t0 0 0 1\n"), std::string::npos) << take;
    EXPECT_NE(Attr(take, "scale").find("POSE_KEY\n"), std::string::npos) << "a change below a ten-thousandth";
    EXPECT_NE(Attr(take, "translate").find("SAMPLED_KEYS\n\t\t\t{\n\t\t\t\t0 0 0\n\t\t\t\t1 0 0\n\t\t\t}\n"),
              std::string::npos);
    EXPECT_EQ(Count(take, "FCURVE_STREAM"), 0u) << "-animTakeOptions 1 binds transforms to samples only";
}

// Reversed ends are swapped, so 10 to 5 becomes 5 to 10 with six frames. An end of 24.5 is raised
// to 25 with a warning, while 24.0005 is close enough to a whole frame to be kept as it is and
// counts 24 frames.
TEST_F(TakeTest, TheRangeComesFromTheOptionsOrTheTimeline) {
    struct Case {
        const char* options;
        const char* start;
        const char* end;
        size_t frames;
        size_t warnings;
    } cases[] = {
        {"-timeline=0;-start=10;-end=5;", "5", "10", 6, 0},
        {"-timeline=0;-start=1;-end=24.5;", "1", "25", 25, 1},
        {"-timeline=0;-start=1;-end=24.0005;", "1", "24.0005", 24, 0},
        {"-timeline=1;-start=1;-end=2;", "3", "7", 5, 0},
        {"-timeline=0;-start=2.5;-end=4;", "2.5", "4", 3, 0},
    };
    // The playback range matters to the -timeline=1 row alone, where it wins over -start and -end:
    // 3 to 7 makes five frames.
    mel(std::string(kMovingBox) + "playbackOptions -min 3 -max 7;");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Messages pile up from one export to the next, so they are cleared to count the warnings
        // of this row alone.
        vrqhost::clearMessages();
        const std::string take = Take(c.options);
        EXPECT_NE(take.find("\tstart_time " + std::string(c.start) + "\n\tend_time " + c.end + "\n"),
                  std::string::npos)
            << take;
        // Under the default options translate has no curve stream, so sample rows are the lines
        // indented by four tabs and their number is the number of frames.
        EXPECT_EQ(Count(Attr(take, "translate"), "\n\t\t\t\t"), c.frames);
        EXPECT_EQ(Warnings().size(), c.warnings);
    }
}

// Both ranges span more than 2147483647 frames, the largest 32-bit int, and the second is reversed
// as well, so swapping the ends must not get it past the limit.
TEST_F(TakeTest, ARangeBeyondTheFramesAnIntCountsWritesNoTake) {
    mel(kMovingBox);
    for (const char* options : {"-timeline=0;-start=1;-end=3000000000;", "-timeline=0;-start=99999999999;-end=1;"}) {
        vrqhost::clearMessages();
        const std::string text = Export(std::string("-vrq_new_anims=1;") + options);
        EXPECT_EQ(text.find("ANIMATION_TAKE"), std::string::npos) << options;
        // Checked before the older form is exported, because that second export could add messages
        // of its own.
        EXPECT_EQ(Errors().size(), 1u) << options;
        EXPECT_EQ(Cycle(options), "") << options;
    }
}

// The lambert has a key, so there is animation in the scene; what is missing is a transform.
// Neither the take nor the older cycle may appear.
TEST_F(TakeTest, AnExportWithoutTransformsWritesNoTake) {
    mel("createNode lambert -n paint; setKeyframe -at diffuse -t 1 -v 0 paint;");
    EXPECT_EQ(Take("-timeline=0;"), "");
    EXPECT_EQ(Cycle("-timeline=0;"), "");
}

TEST_F(TakeTest, EveryTakeCarriesTheIdOfUntitled) {
    mel("createNode transform -n untitled; createNode transform -n box;");
    // Take has to run first, since the export inside it is what sets untitledId for the comparison
    // below.
    const std::string take = Take("-timeline=0;-start=1;-end=1;");
    EXPECT_NE(take.find("ANIMATION_TAKE \"untitled\"\n{\n\tid  " + std::to_string(untitledId) + "\n"),
              std::string::npos)
        << take;
}

// Needs no scene, so it runs without the fixture. Both kinds of slash end a folder, the last
// extension alone is cut ("run.v2.mb" keeps ".v2"), and each tab, blank or line break becomes an
// underscore. A dot in a folder name is no extension, and a name with nothing left becomes
// "untitled".
TEST(TakeNameTest, TheNameIsTheSceneFilesOwnAsOneToken) {
    const std::pair<const char*, const char*> cases[] = {
        {"/scenes/walk cycle.ma", "walk_cycle"},
        {"C:\\scenes\\run.v2.mb", "run.v2"},
        {"/scenes/tab\tand\nline.ma", "tab_and_line"},
        {"take", "take"},
        {"", "untitled"},
        {"/scenes/.ma", "untitled"},
        {"/scenes/", "untitled"},
        {"a.b/c", "c"},
    };
    for (const auto& c : cases) EXPECT_EQ(VRQ::TakeName(c.first), c.second) << c.first;
}

} // namespace

#include "vrqhost/WorkCounts.h"

namespace {

// The host reads of sampling a take: a per-frame cost that grew with the frames sampled
// before (a rescan of the range, a curve walked from its start) shows as more than four
// times the reads at four times the frames.
TEST_F(TakeTest, FourTimesTheFramesCostFourTimesTheHostReads) {
    // Fifty transforms with two curves each. The tx keys reach frame 1000, so the longer range
    // still runs along a curve instead of past its end.
    std::string scene;
    for (int i = 0; i < 50; ++i) {
        const std::string n = "t" + std::to_string(i);
        scene += "createNode transform -n " + n + "; setKeyframe -at tx -t 1 -v 0 " + n + "; setKeyframe -at tx -t 1000 -v " +
                 std::to_string(i) + " " + n + "; setKeyframe -at ry -t 1 -v 0 " + n + "; setKeyframe -at ry -t 500 -v 90 " +
                 n + ";";
    }
    mel(scene);
    uint64_t reads[2] = {};
    for (int frames : {250, 1000}) {
        // The counter is a running total, so each export is measured as a difference.
        const uint64_t before = vrqhost::workCounts().plugReads;
        const std::string take = Take("-timeline=0;-start=1;-end=" + std::to_string(frames) + ";-animTakeOptions=3;");
        // The comparison gives 0 for 250 frames and 1 for 1000, which is the slot to fill.
        reads[frames != 250] = vrqhost::workCounts().plugReads - before;
        EXPECT_NE(take.find("\tnum_animated_nodes 50\n"), std::string::npos);
        EXPECT_NE(take.find("\tend_time " + std::to_string(frames)), std::string::npos) << take.substr(0, 400);
    }
    std::printf("take of 50 transforms: %llu host reads over 250 frames, %llu over 1000\n",
                static_cast<unsigned long long>(reads[0]), static_cast<unsigned long long>(reads[1]));
    // Without this, a counter that stayed at zero would satisfy the ratio below.
    EXPECT_GT(reads[0], 0u);
    // Linear sampling plus a fixed cost stays at or below four times the reads, and 4.4 leaves a
    // tenth of slack. A rescan of all earlier frames would head towards sixteen times.
    EXPECT_LE(reads[1], 4.4 * static_cast<double>(reads[0]));
}

} // namespace
