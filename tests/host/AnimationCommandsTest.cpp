// Keys as a user's script sets them: setKeyframe on whole nodes and compounds, tangent
// types from setKeyframe and keyTangent, cutKey, and times given with their units.
#include <cmath>

#include "HostFixture.h"
#include "MDoubleArray.h"
#include "MFnAnimCurve.h"
#include "MPlugArray.h"

namespace {

class AnimationCommandsTest : public HostTest {
protected:
    double at(const std::string& plug, double frame) {
        mel("currentTime " + std::to_string(frame));
        return melNumber("getAttr " + plug);
    }
    // The first number of a query that answers a list (keyframe -q -vc).
    double first(const std::string& query) {
        MDoubleArray values;
        EXPECT_TRUE(MGlobal::executeCommand(MString(query), values)) << query << "\n" << lastError();
        return values.length() ? values[0] : std::nan("");
    }
};

TEST_F(AnimationCommandsTest, WithoutAnAttributeEveryKeyableAttributeIsKeyed) {
    mel("polyCube -n box; setAttr box.tx 2; setKeyframe box");
    const std::vector<std::string> curves = melStrings("keyframe -q -n box");
    const std::vector<std::string> expected = {"box_visibility", "box_translateX", "box_translateY", "box_translateZ",
                                               "box_rotateX",    "box_rotateY",    "box_rotateZ",    "box_scaleX",
                                               "box_scaleY",     "box_scaleZ"};
    EXPECT_EQ(curves, expected);
    EXPECT_DOUBLE_EQ(at("box.tx", 5), 2);
    // A material keys its colours and diffuse; a node with nothing keyable fails.
    mel("shadingNode -asShader lambert -n paint; setKeyframe paint");
    EXPECT_EQ(melNumber("keyframe -q -kc paint.colorG"), 1);
    EXPECT_FALSE(MGlobal::executeCommand("createNode network -n memo; setKeyframe memo"));
    EXPECT_NE(lastError().find("no keyable attribute"), std::string::npos) << lastError();
}

TEST_F(AnimationCommandsTest, ACompoundKeysItsChildren) {
    const char* cases[] = {"setKeyframe -at translate -t 1 -v 4 t", "setKeyframe -t 1 -v 4 t.translate"};
    for (const char* c : cases) {
        vrqhost::resetScene();
        mel(std::string("createNode transform -n t; ") + c);
        for (const char* child : {"t.tx", "t.ty", "t.tz"}) EXPECT_DOUBLE_EQ(first(std::string("keyframe -q -vc ") + child), 4) << c;
    }
    mel("createNode lambert -n mat; setKeyframe -at color -t 1 -v 0.25 mat");
    EXPECT_DOUBLE_EQ(first("keyframe -q -vc mat.colorB"), 0.25);
    // A child that cannot be keyed fails the command before any key is set.
    mel("createNode transform -n src; connectAttr src.tx t.sx");
    EXPECT_FALSE(MGlobal::executeCommand("setKeyframe -at scale -t 2 t"));
    EXPECT_NE(lastError().find("t.scaleX is driven by a connection"), std::string::npos) << lastError();
    EXPECT_EQ(melNumber("keyframe -q -kc t.tx"), 1) << "nothing keyed by the failing command";
}

TEST_F(AnimationCommandsTest, TimesTakeTheirUnits) {
    mel("createNode transform -n t; setKeyframe -at tx -t 1sec -v 1 t; setKeyframe -at tx -t 0.5min -v 2 t;"
        "setKeyframe -at tx -t 24film -v 3 t");
    MDoubleArray frames;
    ASSERT_TRUE(MGlobal::executeCommand("keyframe -q -tc t.tx", frames));
    ASSERT_EQ(frames.length(), 2u) << "1sec and 48film are one key apart from 0.5min";
    EXPECT_DOUBLE_EQ(frames[0], 24);
    EXPECT_DOUBLE_EQ(frames[1], 720);
    EXPECT_DOUBLE_EQ(first("keyframe -q -vc t.tx"), 3);
    EXPECT_DOUBLE_EQ(first("keyframe -q -tc -t 0.5min t.tx"), 720) << "a query picks keys by time";
    mel("currentTime 2sec");
    EXPECT_DOUBLE_EQ(melNumber("currentTime -q"), 48);
    mel("playbackOptions -max 3sec");
    EXPECT_DOUBLE_EQ(melNumber("playbackOptions -q -max"), 72);
    for (const char* bad : {"currentTime 2parsecs", "setKeyframe -at tx -t sec t", "keyframe -q -kc -t 1:2eons t.tx"})
        EXPECT_FALSE(MGlobal::executeCommand(bad)) << bad;
}

TEST_F(AnimationCommandsTest, TangentTypesShapeTheCurve) {
    // Keys 0, 10, 10, 0 at frames 0, 10, 20, 30: the middle segment shows each type.
    struct Case {
        const char* type;
        double at5, at15;
    } cases[] = {
        {"linear", 5, 10},
        {"flat", 5, 10},
        {"step", 0, 10},
        // The key at 10 slopes (10 - 0) / 20 frames, 0.5 per frame, and the curve overshoots
        // the equal key after it; clamped keys equal to a neighbour are flat.
        {"spline", 5.625, 11.25},
        {"clamped", 6.25, 10},
    };
    for (const Case& c : cases) {
        vrqhost::resetScene();
        mel("createNode transform -n t");
        const double values[] = {0, 10, 10, 0};
        for (int i = 0; i < 4; ++i)
            mel("setKeyframe -at tx -t " + std::to_string(i * 10) + " -v " + std::to_string(values[i]) + " -itt " +
                c.type + " -ott " + c.type + " t");
        EXPECT_NEAR(at("t.tx", 15), c.at15, 1e-9) << c.type;
        EXPECT_NEAR(at("t.tx", 5), c.at5, 1e-9) << c.type;
        EXPECT_EQ(melStrings("keyTangent -q -ott t.tx"), std::vector<std::string>(4, c.type));
    }
}

TEST_F(AnimationCommandsTest, KeyTangentSetsThePickedKeys) {
    mel("createNode transform -n t; setKeyframe -at ty -t 1 -v 0 t; setKeyframe -at ty -t 11 -v 10 t;"
        "setKeyframe -at ty -t 21 -v 0 t");
    mel("keyTangent -t 11 -itt flat -ott flat t.ty");
    EXPECT_EQ(melStrings("keyTangent -q -itt t.ty"), (std::vector<std::string>{"linear", "flat", "linear"}));
    mel("keyTangent -t 1:11 -at ty -ott spline t");
    EXPECT_EQ(melStrings("keyTangent -q -ott t"), (std::vector<std::string>{"spline", "spline", "linear"}));
    EXPECT_EQ(melStrings("keyTangent -q -itt -t 2:21 -at ty t"), (std::vector<std::string>{"flat", "linear"}));
    // Setting a key again keeps its types unless new ones are given.
    mel("setKeyframe -at ty -t 11 -v 12 t");
    EXPECT_EQ(melStrings("keyTangent -q -itt t.ty")[1], "flat");
    mel("setKeyframe -at ty -t 11 -ott step -bd true t");
    EXPECT_EQ(melStrings("keyTangent -q -ott t.ty")[1], "step");
    EXPECT_DOUBLE_EQ(at("t.ty", 15), 12);
    // The tangents the exporter reads follow the types: the flat in-tangent has no slope, the
    // linear out-tangent of the last key the slope of the segment before it.
    MPlugArray sources;
    plug("t", "ty").connectedTo(sources, true, false);
    ASSERT_EQ(sources.length(), 1u);
    MFnAnimCurve curve(sources[0].node());
    float x = 0, y = 0;
    ASSERT_TRUE(curve.getTangent(1, x, y, true));
    EXPECT_FLOAT_EQ(y, 0);
    ASSERT_TRUE(curve.getTangent(2, x, y, false));
    EXPECT_FLOAT_EQ(x, 10.0f / 24 / 3);
    EXPECT_NEAR(y, x * -12 * 24 / 10.0, 1e-5) << "linear: the segment's slope per second";
}

TEST_F(AnimationCommandsTest, CutKeyRemovesKeysAndAnEmptiedCurve) {
    mel("createNode transform -n t; setKeyframe -at tx -t 1 -v 0 t; setKeyframe -at tx -t 11 -v 10 t;"
        "setKeyframe -at tx -t 21 -v 20 t; setKeyframe -at ty -t 1 -v 3 t; setKeyframe -at ty -t 5 -v 5 t");
    EXPECT_DOUBLE_EQ(melNumber("cutKey -t 5:15 t.tx"), 1);
    EXPECT_EQ(melNumber("keyframe -q -kc t.tx"), 2);
    EXPECT_DOUBLE_EQ(at("t.tx", 11), 10);
    // The last keys of ty go with their curve; the attribute keeps the value it showed.
    mel("currentTime 5; cutKey -cl -at ty t");
    EXPECT_TRUE(melStrings("ls t_translateY").empty());
    EXPECT_DOUBLE_EQ(at("t.ty", 30), 5);
    mel("setAttr t.ty 7");
    EXPECT_DOUBLE_EQ(melNumber("getAttr t.ty"), 7) << "no curve drives it";
    EXPECT_DOUBLE_EQ(melNumber("cutKey -t 100 t"), 0) << "no key in the range";
}

}  // namespace
