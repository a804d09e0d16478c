// A plug read resolves once what feeds the plug and where its value lives: kept plugs and
// function sets read what a fresh plug reads after every kind of change, and reading frame
// after frame looks nothing up again.
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "MAnimControl.h"
#include "MFnAnimCurve.h"
#include "MFnTransform.h"
#include "MMatrix.h"
#include "MPlugArray.h"
#include "MQuaternion.h"
#include "vrqhost/WorkCounts.h"

namespace {

// t.tx keyed from 0 at frame 1 to 10 at frame 11 (read at frame 6: 5); src with a translation.
const char* const kKeyedScene =
    "createNode transform -n t; createNode transform -n src; setAttr src.translate 1 2 3;"
    "setKeyframe -at tx -t 1 -v 0 t; setKeyframe -at tx -t 11 -v 10 t; setAttr t.v 0;"
    "addAttr -ln weights -at double -m t; currentTime 6;";

struct KeptReadCase {
    const char* attr;
    const char* change;
    double expected;
};

class KeptPlugTest : public HostTest {
protected:
    // For each case: a fresh scene, a plug of `node` read twice (a plug resolves its read at
    // its second), the change, then the kept plug reads what a fresh one does.
    template <size_t N>
    void expectKeptReadsFresh(const char* scene, const char* node, const KeptReadCase (&cases)[N]) {
        for (const KeptReadCase& c : cases) {
            vrqhost::resetScene();
            mel(scene);
            const MPlug kept = plug(node, c.attr);
            for (int read = 0; read < 2; ++read) {
                MStatus s;
                kept.asDouble(MDGContext::fsNormal, &s);
                ASSERT_TRUE(s) << c.attr;
            }
            mel(c.change);
            EXPECT_DOUBLE_EQ(kept.asDouble(), c.expected) << c.attr << " after " << c.change;
            EXPECT_DOUBLE_EQ(kept.asDouble(), plug(node, c.attr).asDouble()) << c.attr << " after " << c.change;
        }
    }
};

TEST_F(KeptPlugTest, AKeptPlugReadsWhatAFreshOneReadsAfterEachChange) {
    const KeptReadCase cases[] = {
        {"ty", "setAttr t.ty 5", 5},
        {"tx", "setAttr t.tx 9", 9},  // a value written over the curve holds at this time
        {"tx", "setAttr t.tx 9; currentTime 11", 10},
        {"tx", "setKeyframe -at tx -t 6 -v 3 t", 3},
        {"tx", "keyframe -e -t 11 -tc 7 t.tx", 50.0 / 6},
        {"tx", "setInfinity -poi linear t.tx; currentTime 16", 15},
        {"ty", "connectAttr src.tz t.ty", 3},
        {"tx", "connectAttr -f src.ty t.tx", 2},
        {"tx", "delete `listConnections -s 1 -d 0 t.tx`; setAttr t.tx 8", 8},
        {"tx", "string $c[] = `listConnections -s 1 -d 0 t.tx`; connectAttr src.tx ($c[0] + \".input\")", 10},  // 1 s is frame 24
        {"v", "addAttr -ln extra -at double t", 0},
        {"v", "addAttr -ln extra -at double t; setAttr t.v 1", 1},
        {"weights[3]", "setAttr t.weights[3] 4", 4},
        {"weights[3]", "setAttr t.weights[2] 1; setAttr t.weights[3] 4", 4},
    };
    expectKeptReadsFresh(kKeyedScene, "t", cases);
}

// A shape's point coordinates live in its point array, not in slots: a kept plug of one reads
// what was written to it, made, fed or not.
TEST_F(KeptPlugTest, AKeptPointPlugReadsWhatAFreshOneReadsAfterEachChange) {
    const KeptReadCase cases[] = {
        {"cp[0].cpx", "setAttr m.cp[0].cpx 5", 5},
        {"cp[2].cpy", "setAttr m.cp[2].cpy 7", 7},  // an element made after the first read
        {"cp[40].cpz", "setAttr m.cp[40] 1 2 3", 3},
        {"pnts[1].pntz", "setAttr m.pnts[1].pntz 3", 3},
        {"cp[0].cpx", "connectAttr src.tx m.cp[0].cpx", 6},
        {"cp[0].cpx", "connectAttr src.tx m.cp[0].cpx; delete src", 1},
    };
    expectKeptReadsFresh("createNode mesh -n m; setAttr m.cp[0].cpx 1; createNode transform -n src; setAttr src.tx 6;",
                         "m", cases);
}

// Keys and infinities set through the curve's function set reach a plug that read the curve.
TEST_F(HostTest, CurveEditsThroughItsFunctionSetReachAKeptPlug) {
    mel(kKeyedScene);
    const MPlug tx = plug("t", "tx");
    for (int read = 0; read < 2; ++read) EXPECT_DOUBLE_EQ(tx.asDouble(), 5.0);  // resolved at the second
    MPlugArray sources;
    ASSERT_TRUE(tx.connectedTo(sources, true, false));
    MFnAnimCurve curve(sources[0].node());
    ASSERT_TRUE(curve.addKey(MTime(21.0, MTime::kFilm), 30.0));
    MAnimControl::setCurrentTime(MTime(16.0, MTime::kFilm));
    EXPECT_DOUBLE_EQ(tx.asDouble(), 20.0);
    ASSERT_TRUE(curve.setPostInfinityType(MFnAnimCurve::kLinear));
    MAnimControl::setCurrentTime(MTime(31.0, MTime::kFilm));
    EXPECT_DOUBLE_EQ(tx.asDouble(), 50.0);
}

TEST_F(HostTest, AKeptPlugOfADeletedNodeFailsToRead) {
    mel(kKeyedScene);
    const MPlug tx = plug("t", "tx"), ty = plug("t", "ty");
    for (int read = 0; read < 2; ++read) {  // resolved at the second
        EXPECT_DOUBLE_EQ(tx.asDouble(), 5.0);
        EXPECT_DOUBLE_EQ(ty.asDouble(), 0.0);
    }
    mel("delete t");
    for (const MPlug* p : {&tx, &ty}) {  // the kept plugs themselves: a copy resolves anew
        MStatus s;
        p->asDouble(MDGContext::fsNormal, &s);
        EXPECT_FALSE(s);
    }
}

// Frames of a transform's channels and flags through one function set and kept plugs: after
// the first frame, more frames make no more name lookups, input searches or slot lookups.
TEST_F(HostTest, SamplingMoreFramesLooksNothingUpAgain) {
    mel("createNode transform -n t; setAttr t.rotateOrder 2; setAttr t.sy 3;"
        "setKeyframe -at tx -t 1 -v 0 t; setKeyframe -at tx -t 48 -v 47 t;"
        "setKeyframe -at ry -t 1 -v 0 t; setKeyframe -at ry -t 48 -v 90 t;");
    MFnTransform fn(node("t"));
    const MPlug visibility = plug("t", "visibility"), inherits = plug("t", "inheritsTransform");
    auto sample = [&](int frame) {
        MAnimControl::setCurrentTime(MTime(frame, MTime::kFilm));
        MQuaternion q;
        double scale[3];
        bool flag = false;
        EXPECT_TRUE(fn.getRotation(q));
        EXPECT_TRUE(fn.getScale(scale));
        EXPECT_DOUBLE_EQ(fn.translation(MSpace::kTransform).x, frame - 1.0);
        EXPECT_DOUBLE_EQ(scale[1], 3.0);
        EXPECT_TRUE(visibility.getValue(flag));
        EXPECT_TRUE(inherits.getValue(flag));
    };
    struct Counts {
        std::uint64_t names, inputs, slots, reads;
    };
    auto counts = [] {
        const vrqhost::WorkCounts& w = vrqhost::workCounts();
        return Counts{w.nameLookups, w.inputLookups, w.slotLookups, w.plugReads};
    };
    // A kept plug resolves its read at its second read; from then on nothing is looked up.
    sample(1);
    sample(2);
    const Counts first = counts();
    for (int frame = 3; frame <= 10; ++frame) sample(frame);
    const Counts eight = counts();
    for (int frame = 11; frame <= 48; ++frame) sample(frame);
    const Counts all = counts();
    EXPECT_EQ(all.names, first.names);
    EXPECT_EQ(all.inputs, first.inputs);
    EXPECT_EQ(all.slots, first.slots);
    EXPECT_EQ((all.reads - eight.reads) * 8, (eight.reads - first.reads) * 38) << "the same reads every frame";
}

// A function set made afresh for each node finds the transform channels by their place on
// the node's type: reading a node's pose looks no name up per node; and a kept function set's
// matrix follows a change as a fresh one's does.
TEST_F(HostTest, AFreshTransformFunctionSetLooksNoChannelNameUpPerNode) {
    constexpr int kNodes = 8;
    std::vector<MObject> nodes;
    for (int i = 0; i < kNodes; ++i) {
        const std::string name = "n" + std::to_string(i);
        mel("createNode transform -n " + name + "; setAttr " + name + ".t 1 2 " + std::to_string(i) + ";");
        nodes.push_back(node(name));
    }
    auto readPose = [](const MObject& n) {
        MFnTransform fn(n);
        double scale[3];
        MQuaternion q;
        EXPECT_TRUE(fn.getScale(scale));
        EXPECT_TRUE(fn.getRotation(q));
        fn.rotateOrientation(MSpace::kObject);
        fn.translation(MSpace::kTransform);
        fn.scalePivot(MSpace::kTransform);
        fn.rotatePivotTranslation(MSpace::kTransform);
        return fn.transformation().asMatrix();
    };
    readPose(nodes[0]);
    const std::uint64_t before = vrqhost::workCounts().nameLookups;
    for (int i = 1; i < kNodes; ++i) EXPECT_DOUBLE_EQ(readPose(nodes[static_cast<size_t>(i)])(3, 2), i);
    EXPECT_EQ(vrqhost::workCounts().nameLookups, before);

    MFnTransform kept(nodes[0]);
    EXPECT_DOUBLE_EQ(kept.transformation().asMatrix()(3, 0), 1.0);
    mel("setAttr n0.tx 5; setAttr n0.sx 2; setAttr n0.rotatePivotX 1;");
    EXPECT_TRUE(kept.transformation().asMatrix() == readPose(nodes[0]));
    EXPECT_DOUBLE_EQ(kept.transformation().asMatrix()(3, 0), 5.0);
}

// The rotation of Euler angles is the product of its axes' rotations, to the bit (an exported
// quaternion is written from it), for every rotate order over whole and random angles.
TEST_F(HostTest, EulerRotationsAreTheProductOfTheAxisRotationsToTheBit) {
    auto axisRotation = [](int axis, double angle) {
        MMatrix m;
        const int a = (axis + 1) % 3, b = (axis + 2) % 3;
        m(a, a) = std::cos(angle);
        m(a, b) = std::sin(angle);
        m(b, a) = -std::sin(angle);
        m(b, b) = std::cos(angle);
        return m;
    };
    static const int kOrders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
    std::vector<std::array<double, 3>> angles;
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            for (int k = -4; k <= 4; ++k) angles.push_back({i * M_PI / 4, j * M_PI / 4, k * M_PI / 4});
    std::mt19937 random(7);
    std::uniform_real_distribution<double> any(-7, 7);
    for (int n = 0; n < 2000; ++n) angles.push_back({any(random), any(random), any(random)});
    for (double zero : {0.0, -0.0}) {
        angles.push_back({zero, 0.5, zero});
        angles.push_back({1.25, zero, -2.0});
        angles.push_back({zero, zero, zero});
    }
    for (int order = 0; order < 6; ++order) {
        const auto rotateOrder = static_cast<MTransformationMatrix::RotationOrder>(order + 1);
        for (const auto& r : angles) {
            MMatrix product;
            for (int axis : kOrders[order]) product = product * axisRotation(axis, r[static_cast<size_t>(axis)]);
            const MQuaternion expected = MQuaternion::fromMatrix(product);
            const MQuaternion q = MFnTransform::eulerToQuaternion(r.data(), rotateOrder);
            const double got[4] = {q.x, q.y, q.z, q.w}, want[4] = {expected.x, expected.y, expected.z, expected.w};
            ASSERT_EQ(std::memcmp(got, want, sizeof got), 0) << "order " << order << " angles " << r[0] << " " << r[1] << " " << r[2];
        }
    }
}

// Keys read at times that go forward, back and jump: each segment found from the last read
// gives the keys' straight line (the value is twice the frame) and the ends outside.
TEST_F(HostTest, CurveSegmentsFoundFromTheLastReadMatchTheKeys) {
    std::string keys = "createNode transform -n t;";
    for (int frame = 0; frame <= 100; frame += 10)
        keys += "setKeyframe -at tx -t " + std::to_string(frame) + " -v " + std::to_string(2 * frame) + " t;";
    mel(keys);
    const MPlug tx = plug("t", "tx");
    std::vector<double> frames;
    for (int f = -5; f <= 110; ++f) frames.push_back(f);
    for (int f = 110; f >= -5; f -= 7) frames.push_back(f);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> any(-20, 120);
    for (int n = 0; n < 300; ++n) frames.push_back(any(random));
    for (double f : frames) {
        MAnimControl::setCurrentTime(MTime(f, MTime::kFilm));
        EXPECT_NEAR(tx.asDouble(), 2 * std::min(100.0, std::max(0.0, f)), 1e-9) << "frame " << f;
    }
}

}  // namespace
