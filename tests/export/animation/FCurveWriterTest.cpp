// The curve writer: component and index from path strings, and one ANIM_CURVE block per
// time-input curve with its keys, tangents and infinity words.
#include "AnimationFixture.h"

#include <sstream>

#include <MFnAnimCurve.h>
#include <MPlugArray.h>

#include "animation/FCurveWriter.h"

namespace {

TEST(ParseComponentIndexTest, ReadsTheElementAndTheComponentOfAPathString) {
    // The table fixes the letters (x, u and r give 0; y and v give 1; z and b give 2; w and a give
    // 3) and the shape of the path. The bracket has to come first, and the component is read just
    // after "].": "[5]x.y" yields 5 and no component. An index too large for an int gives -1 for
    // both, even with a component behind it.
    struct Case {
        const char* path;
        int index, component;
    } cases[] = {
        {"x", -1, 0},           {"y", -1, 1},           {"b", -1, 2},           {"a", -1, 3},
        {"u", -1, 0},           {"v", -1, 1},           {"w", -1, 3},           {"q", -1, -1},
        {"", -1, -1},           {"translate_x", -1, -1}, {"[3]", 3, -1},         {"[7].y", 7, 1},
        {"[7].z", 7, 2},        {"[0].x", 0, 0},        {"[12].red", 12, 0},    {"[5].", 5, -1},
        {"[5]x.y", 5, -1},      {"a[2]", -1, -1},       {"[x]", -1, -1},        {"[99999999999]", -1, -1},
        {"[99999999999].y", -1, -1},
    };
    for (const Case& c : cases) {
        // Both start at -1, the value that stands for absent, and are declared inside the loop so
        // that no result carries over from the case before.
        int index = -1, component = -1;
        VRQ::ParseComponentIndex(c.path, index, component);
        EXPECT_EQ(index, c.index) << c.path;
        EXPECT_EQ(component, c.component) << c.path;
    }
    // Only the word's first character counts, however long the word.
    int index = -1, component = -1;
    VRQ::ParseComponentIndex("[4]." + std::string(1000, 'z'), index, component);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(component, 2);
}

class FCurveWriterTest : public AnimationTest {
protected:
    // Asks for the plugs that drive the attribute, not those it drives. An input has at most one
    // source, so the first entry is the curve; an unconnected attribute gives a null object.
    MObject CurveOf(const std::string& node, const std::string& attribute) {
        MPlugArray sources;
        MFnDependencyNode(Node(node)).findPlug(attribute.c_str()).connectedTo(sources, true, false);
        return sources.length() ? sources[0].node() : MObject();
    }
    // Writes at indent 0 and checks the writer's result against what the test expects. The text is
    // returned in either case, and the check is an EXPECT because a function that returns a value
    // cannot use ASSERT.
    std::string Block(const MObject& curve, const std::string& path, bool expected = true) {
        std::ostringstream out;
        EXPECT_EQ(VRQ::WriteFCurve(out, 0, curve, path), expected);
        return out.str();
    }
};

// Keys at frames 1 and 10 of a film-rate scene: a third of the nine-frame segment is 3
// frames, and the tangent's y is that third times the slope, both scaled to frames.
TEST_F(FCurveWriterTest, EachTangentKindWritesTimesInFramesAndTangentsTimesTheRate) {
    // The value rises by 9 over nine frames, a slope of 1 per frame, so linear and spline tangents
    // have y = 3 * 1 * 24 = 72. Flat and step tangents have no slope and keep just the length of
    // 3. Each line holds time, value and then two tangent pairs.
    struct Case {
        const char* tangent;
        const char* first;
        const char* last;
    } cases[] = {
        {"linear", "1 0 3 72 3 72", "10 9 3 72 3 72"},
        {"spline", "1 0 3 72 3 72", "10 9 3 72 3 72"},
        {"flat", "1 0 3 0 3 0", "10 9 3 0 3 0"},
        {"step", "1 0 3 0 3 0", "10 9 3 0 3 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tangent);
        // The cases share one scene, so each tangent kind gets its own node and thereby its own
        // curve.
        const std::string node = std::string("t_") + c.tangent;
        const std::string tangents = std::string(" -itt ") + c.tangent + " -ott " + c.tangent + " ";
        mel("createNode transform -n " + node + "; setKeyframe -at tx -t 1 -v 0" + tangents + node +
            "; setKeyframe -at tx -t 10 -v 9" + tangents + node + ";");
        // The whole block is compared, including the blank after ANIM_CURVE. The path "x" supplies
        // component 0, and index -1 says that it names no array element.
        EXPECT_EQ(Block(CurveOf(node, "tx"), "x"),
                  "ANIM_CURVE \n{\n\tinterpolation BEZIER_2D\n\tnum_keys 2\n\tpre_infinity kInfinityConstant\n"
                  "\tpost_infinity kInfinityConstant\n\tcomponent 0\n\tindex -1\n\t" +
                      std::string(c.first) + "\n\t" + c.last + "\n}\n");
    }
}

TEST_F(FCurveWriterTest, InfinityTypesHaveTheirWords) {
    mel("createNode transform -n t; setKeyframe -at tx -t 1 -v 0 t; setKeyframe -at tx -t 10 -v 9 t;");
    const MObject node = CurveOf("t", "tx");
    MFnAnimCurve curve(node);
    // The last entry casts 2, a value without an enumerator, and expects the word for constant as
    // the fallback.
    const std::pair<MFnAnimCurve::InfinityType, const char*> cases[] = {
        {MFnAnimCurve::kConstant, "kInfinityConstant"},  {MFnAnimCurve::kLinear, "kInfinityLinear"},
        {MFnAnimCurve::kCycle, "kInfinityCycle"},        {MFnAnimCurve::kCycleRelative, "kInfinityCycleWithOffset"},
        {MFnAnimCurve::kOscillate, "kInfinityOscillate"}, {static_cast<MFnAnimCurve::InfinityType>(2), "kInfinityConstant"},
    };
    for (const auto& c : cases) {
        // The front stays constant while the back varies, so a writer that swapped the two ends or
        // used one for both would fail on the other words.
        ASSERT_TRUE(curve.setPreInfinityType(MFnAnimCurve::kConstant));
        ASSERT_TRUE(curve.setPostInfinityType(c.first));
        const std::string text = Block(node, "x");
        EXPECT_NE(text.find("\tpre_infinity kInfinityConstant\n\tpost_infinity " + std::string(c.second) + "\n"),
                  std::string::npos)
            << c.second;
    }
}

TEST_F(FCurveWriterTest, ATimeWarpWritesItsOutputTimeInFramesAsTheValue) {
    mel("createNode animCurveTT -n warp;");
    MFnAnimCurve warp(Node("warp"));
    // 4/24 of a second is 4 frames at film rate, so the key at frame 2 must read "2 4";
    // unconverted seconds would show 0.166667 instead.
    ASSERT_TRUE(warp.addKey(MTime(2.0, MTime::kFilm), 4.0 / 24.0));  // a time curve holds seconds
    ASSERT_TRUE(warp.addKey(MTime(8.0, MTime::kFilm), 16.0 / 24.0));
    const std::string text = Block(Node("warp"), "time");
    // The newline and tab before the time keep a longer number that ends in 2 from matching.
    EXPECT_NE(text.find("\n\t2 4 "), std::string::npos) << text;
    EXPECT_NE(text.find("\n\t8 16 "), std::string::npos) << text;
}

TEST_F(FCurveWriterTest, AKeylessCurveWritesItsBlockWithoutKeyLines) {
    mel("createNode animCurveTL -n empty;");
    // The closing brace follows the index line directly, and the write still counts as successful.
    // The path "[7].z" fills both fields: component 2, index 7.
    EXPECT_EQ(Block(Node("empty"), "[7].z"),
              "ANIM_CURVE \n{\n\tinterpolation BEZIER_2D\n\tnum_keys 0\n\tpre_infinity kInfinityConstant\n"
              "\tpost_infinity kInfinityConstant\n\tcomponent 2\n\tindex 7\n}\n");
}

TEST_F(FCurveWriterTest, ANodeThatIsNoCurveFailsWithTheHostsText) {
    mel("createNode transform -n t;");
    // The writer must return false here, and the check below wants exactly one message for it.
    Block(Node("t"), "x", false);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(FCurveWriterTest, OnlyTimeInputCurvesAreCountedAndWritten) {
    // One input of t for each situation: ty has a time curve, tx a curve driven by another node's
    // value, tz a plain connection without a curve, and sx nothing at all.
    mel("createNode transform -n t; setKeyframe -at ty -t 1 -v 0 t; setKeyframe -at ty -t 4 -v 3 t;"
        "createNode transform -n driver; createNode animCurveUL -n drivenKey;"
        "connectAttr driver.tx drivenKey.input; connectAttr drivenKey.output t.tx;"
        "createNode transform -n plain; connectAttr plain.tz t.tz;");
    MFnDependencyNode t(Node("t"));
    EXPECT_EQ(VRQ::CountAnimCurves(t.findPlug("tx")), 0u) << "a driven key";
    EXPECT_EQ(VRQ::CountAnimCurves(t.findPlug("tz")), 0u) << "no curve";
    EXPECT_EQ(VRQ::CountAnimCurves(t.findPlug("sx")), 0u) << "no connection";
    EXPECT_EQ(VRQ::CountAnimCurves(t.findPlug("ty")), 1u);
    EXPECT_TRUE(VRQ::FCurveBlocks(t.findPlug("tx"), "x", 4).empty());
    // A null plug gives an empty list, just as the driven key does, and adds no error.
    EXPECT_TRUE(VRQ::FCurveBlocks(MPlug(), "x", 4).empty());
    // The last argument is the indent: the block starts at four tabs and its fields at five. The
    // path "y" gives component 1.
    const std::vector<std::string> blocks = VRQ::FCurveBlocks(t.findPlug("ty"), "y", 4);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].rfind("\t\t\t\tANIM_CURVE \n\t\t\t\t{\n\t\t\t\t\tinterpolation BEZIER_2D\n", 0), 0u) << blocks[0];
    EXPECT_NE(blocks[0].find("\t\t\t\t\tcomponent 1\n\t\t\t\t\tindex -1\n\t\t\t\t\t1 0 "), std::string::npos);
    EXPECT_TRUE(Errors().empty());
}

} // namespace
