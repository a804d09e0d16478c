// Curve evaluation: the interpolation kinds, the infinity kinds with their
// stored and added results, cycling over degenerate and far-away times, and
// Euler angles in every rotation order.
#include <cmath>
#include <limits>

#include "TestSupport.h"

using namespace VRQ;

namespace {

// Builds a curve from a flat list of floats. The key count comes from dividing the length of the
// list by the floats per key, so six floats at two per key make three keys, and an empty list
// makes none. Tests whose keys have another layout overwrite floatsPerKey and keyCount afterwards.
XFCurve CurveOf(uint32_t interpolation, std::initializer_list<float> keys, uint32_t pre = kInfinityConstant,
                uint32_t post = kInfinityConstant) {
    XFCurve curve;
    FloatsPerKey(curve, interpolation);
    // A kind for which FloatsPerKey leaves 0 is laid out as time and value pairs. This has to come
    // before the key count is worked out, which divides by it.
    if (curve.floatsPerKey == 0) curve.floatsPerKey = 2;
    curve.interpolation = interpolation;
    curve.preInfinity = pre;
    curve.postInfinity = post;
    curve.keys = VRQTest::ArrayOf(keys);
    curve.keyCount = static_cast<uint32_t>(keys.size()) / curve.floatsPerKey;
    return curve;
}

// The two segments have different slopes, 1/4 and 9/6 = 1.5, so a result shows which end of the
// curve it was extended from. The keys span 10 in time and 10 in value.
XFCurve Linear(uint32_t infinity) { return CurveOf(kInterpLinear, {0, 0, 4, 1, 10, 10}, infinity, infinity); }

// Evaluates with the output preset to start, because some paths add to the output and others
// overwrite it. A call that returns false fails the test, so refusals are tested by calling
// EvaluateWithInfinity directly.
float At(const XFCurve& curve, float time, float start = 0) {
    float out = start;
    EXPECT_TRUE(EvaluateWithInfinity(curve, time, out)) << time;
    return out;
}

TEST(CurveEvaluationTest, TheLinearTableHoldsForEveryInfinity) {
    // Linear goes on with the end slopes: -5 * 0.25 = -1.25 and 10 + 5 * 1.5 = 17.5. Cycle maps 15
    // to 5, worth 1 + 1.5 = 2.5, and 27 to 7, worth 5.5. Oscillate agrees at these times, since 15
    // mirrors to 5 and 27 falls in an unmirrored pass. The offset kind adds 10 for each pass: 5.5
    // + 20 = 25.5 at 27, and 2.5 - 10 = -7.5 at -5.
    struct Row {
        uint32_t infinity;
        float atMinus5, at15, at27;
    } rows[] = {
        {kInfinityConstant, 0, 10, 10},       {kInfinityLinear, -1.25f, 17.5f, 35.5f},
        {kInfinityCycle, 2.5f, 2.5f, 5.5f},   {kInfinityOscillate, 2.5f, 2.5f, 5.5f},
        {kInfinityCycleWithOffset, -7.5f, 12.5f, 25.5f},
    };
    for (const Row& row : rows) {
        XFCurve curve = Linear(row.infinity);
        EXPECT_FLOAT_EQ(At(curve, 2), 0.5f) << row.infinity;
        EXPECT_NEAR(At(curve, -5), row.atMinus5, 1e-4) << row.infinity;
        EXPECT_NEAR(At(curve, 15), row.at15, 1e-3) << row.infinity;
        EXPECT_NEAR(At(curve, 27), row.at27, 1e-3) << row.infinity;
    }
}

TEST(CurveEvaluationTest, InsideTheRangeAddsAndConstantOrLinearStore) {
    XFCurve curve = Linear(kInfinityConstant);
    // Inside the keys the 0.5 is added to the 100 already there. At -5 the constant kind replaces
    // the 100 with the first key's value 0, and cycling at 15 adds its 2.5 again.
    EXPECT_FLOAT_EQ(At(curve, 2, 100), 100.5f);
    EXPECT_FLOAT_EQ(At(curve, -5, 100), 0);
    EXPECT_NEAR(At(Linear(kInfinityLinear), 15, 100), 17.5f, 1e-3);
    EXPECT_NEAR(At(Linear(kInfinityCycle), 15, 100), 102.5f, 1e-3);
    float out = 7;
    // An infinity value of 5 has no rule, so the call returns false and the 7 stays.
    EXPECT_FALSE(EvaluateWithInfinity(Linear(5), -5, out));
    EXPECT_EQ(out, 7);
}

TEST(CurveEvaluationTest, StepHoldsEachKeyFromItsTime) {
    // A key's value starts exactly at its time: 4 already gives 2, while 3.999 still gives 1. The
    // last key needs no following segment to give its 3.
    XFCurve curve = CurveOf(kInterpStep, {0, 1, 4, 2, 10, 3});
    EXPECT_EQ(At(curve, 4), 2);
    EXPECT_EQ(At(curve, 3.999f), 1);
    EXPECT_EQ(At(curve, 10), 3);
}

TEST(CurveEvaluationTest, KindsWithoutARuleLeaveTheOutputAlone) {
    for (uint32_t kind : {9u, 14u, 1000u}) {
        // The keys are built as a valid linear curve and the kind is swapped afterwards. Time 1
        // lies between the keys, so only the kind can be the cause of the false result.
        XFCurve curve = CurveOf(kInterpLinear, {0, 0, 4, 1});
        curve.interpolation = kind;
        float out = 3;
        EXPECT_FALSE(EvaluateFCurve(curve, out, 1)) << kind;
        EXPECT_EQ(out, 3);
    }
}

TEST(CurveEvaluationTest, KeysBeyondTheStoredFloatsReadZero) {
    XFCurve curve = CurveOf(kInterpLinear, {0, 0, 4, 8});
    // The 996 or more keys without floats read as time 0, which breaks the rising order of the
    // times. The segment from 0 to 4 must still be found, giving 4 at time 2.
    curve.keyCount = 1000; // more keys than floats: the rest read 0
    float out = 0;
    EXPECT_TRUE(EvaluateFCurve(curve, out, 2));
    EXPECT_FLOAT_EQ(out, 4);
    // A curve without keys evaluates successfully and leaves 0, with no first or last key to read.
    XFCurve empty = CurveOf(kInterpCatmullRom, {});
    EXPECT_EQ(At(empty, 5, 0), 0);
}

TEST(CurveEvaluationTest, CyclingOverNoRangeOrFarTimesEndsAtOnce) {
    // The braced casts give the list a single element type, which the deduction of the loop's
    // initializer list needs.
    for (uint32_t kind : {uint32_t{kInfinityCycle}, uint32_t{kInfinityOscillate}, uint32_t{kInfinityCycleWithOffset}}) {
        // One key spans no time, so folding the time into the range would divide by zero. The
        // key's own value is expected on both sides.
        XFCurve one = CurveOf(kInterpLinear, {3, 7}, kind, kind);
        EXPECT_EQ(At(one, -1e30f), 7) << kind;
        EXPECT_EQ(At(one, 1e30f), 7) << kind;
        // Two keys at the same time also span nothing; the later one, worth 9, decides.
        XFCurve flat = CurveOf(kInterpLinear, {3, 7, 3, 9}, kind, kind);
        EXPECT_EQ(At(flat, 100), 9) << kind;
        XFCurve curve = Linear(kind);
        // At a range of 10 this is about 1e29 passes, too many for an integer counter or a loop
        // that steps back one range at a time. Plain cycles stay within the key values 0 to 10,
        // while the offset kind grows with the passes and is only required not to be NaN.
        float far = At(curve, 1e30f);
        EXPECT_FALSE(std::isnan(far)) << kind;
        if (kind != kInfinityCycleWithOffset) {
            EXPECT_GE(far, 0);
            EXPECT_LE(far, 10);
        }
        EXPECT_FALSE(std::isnan(At(curve, -std::numeric_limits<float>::infinity())));
        float out = 4;
        // A NaN time cannot be placed in any pass, so it is refused and the output keeps its 4.
        EXPECT_FALSE(EvaluateWithInfinity(curve, std::numeric_limits<float>::quiet_NaN(), out));
        EXPECT_EQ(out, 4);
    }
}

TEST(CurveEvaluationTest, SmoothStepsNeverDivideByZero) {
    // Kind 13 keys: time, value, blend width. Two keys: the last segment steps at the second key.
    XFCurve curve = CurveOf(13, {0, 1, 0, 4, 5, 0});
    // The layout is set by hand to three floats per key, whatever CurveOf chose for this kind.
    curve.floatsPerKey = 3;
    curve.keyCount = 2;
    EXPECT_EQ(At(curve, 2), 1);
    EXPECT_EQ(At(curve, 4), 5);
    // The keys stand at 0, 4 and 8, each with width 1. Time 1 is still outside the blend around
    // the key at 4 and gives 1; just before 4 the blend is near the middle of 1 and 5, which is 3.
    XFCurve three = CurveOf(13, {0, 1, 1, 4, 5, 1, 8, 9, 1});
    three.floatsPerKey = 3;
    three.keyCount = 3;
    EXPECT_EQ(At(three, 1), 1);
    EXPECT_NEAR(At(three, 3.99f), 3.0f, 0.1f); // halfway through the window around key 1
    // All three keys share time 2, so every segment and window has no length. Which value comes
    // out is left open; it only must not be NaN.
    XFCurve same = CurveOf(13, {2, 1, 1, 2, 5, 1, 2, 9, 1});
    same.floatsPerKey = 3;
    same.keyCount = 3;
    EXPECT_FALSE(std::isnan(At(same, 2)));
}

TEST(CurveEvaluationTest, SolversStayFiniteOnDegenerateControls) {
    for (uint32_t kind : {uint32_t{kInterpBezier2D}, uint32_t{kInterpHermite2D}, 10u, 11u, 12u}) {
        XFCurve curve = CurveOf(kind, {});
        uint32_t floats = curve.floatsPerKey ? curve.floatsPerKey : 6;
        curve.floatsPerKey = floats;
        curve.keyCount = 2;
        // All control floats start at zero, so the handles and tangents have no length and a
        // solver that divides by them would fail.
        curve.keys.Resize(2 * floats, 0.0f);
        curve.keys[floats] = 0.5f;     // second key at 0.5
        curve.keys[floats + 1] = 2.0f; // worth 2
        for (float t : {0.0f, 0.1f, 0.25f, 0.5f}) EXPECT_TRUE(std::isfinite(At(curve, t))) << kind << " " << t;
    }
}

TEST(CurveEvaluationTest, BezierTwoDimensionalSolvesItsControlTimes) {
    // Controls placed on a straight line in time and value: the value follows the time.
    XFCurve curve = CurveOf(kInterpBezier2D, {});
    curve.floatsPerKey = FloatsPerKeyOf(kInterpBezier2D);
    // The test writes up to index 5 of each key, so fewer floats per key would spill into the next
    // key or past the end.
    ASSERT_GE(curve.floatsPerKey, 6u);
    curve.keyCount = 2;
    curve.keys.Resize(2 * curve.floatsPerKey, 0.0f);
    // The pointers are taken after Resize, so they refer to the final storage.
    float* a = curve.keys.Data();
    float* b = a + curve.floatsPerKey;
    // The controls lie at thirds of the way between (0, 0) and (0.5, 1), all on value = 2 * time,
    // so time 0.25 must give 0.5.
    a[0] = 0, a[1] = 0, a[4] = 1.0f / 6, a[5] = 1.0f / 3;
    b[0] = 0.5f, b[1] = 1, b[2] = 2.0f / 6, b[3] = 2.0f / 3;
    EXPECT_NEAR(At(curve, 0.25f), 0.5f, 1e-3);
}

TEST(CurveEvaluationTest, EulerAnglesFollowTheProductOfTheirOrder) {
    // Compares component by component, so the sign counts: q and -q are the same rotation but do
    // not pass as equal here.
    auto near = [](const XQuaternion& q, float x, float y, float z, float w) {
        EXPECT_NEAR(q.x, x, 1e-6);
        EXPECT_NEAR(q.y, y, 1e-6);
        EXPECT_NEAR(q.z, z, 1e-6);
        EXPECT_NEAR(q.w, w, 1e-6);
    };
    near(EulerToQuaternion(0.3f, -0.7f, 1.1f, 0), -0.057540f, -0.362420f, 0.441800f, 0.818629f);
    near(EulerToQuaternion(0.3f, -0.7f, 1.1f, 5), 0.296892f, -0.215672f, 0.529170f, 0.765062f);
    // Single turns compose as the order names them: order 1 (xzy) is x then z then y.
    XQuaternion qx(std::sin(0.15f), 0, 0, std::cos(0.15f)), qy(0, std::sin(-0.35f), 0, std::cos(-0.35f)),
        qz(0, 0, std::sin(0.55f), std::cos(0.55f));
    // The Hamilton product a * b with the scalar in w. Its cross terms change sign when the
    // operands are swapped, which is what tells the orders apart. The single turns above use half
    // angles, such as 0.15 for 0.3.
    auto mul = [](const XQuaternion& a, const XQuaternion& b) {
        return XQuaternion(a.w * b.x + b.w * a.x + a.y * b.z - a.z * b.y, a.w * b.y + b.w * a.y + a.z * b.x - a.x * b.z,
                           a.w * b.z + b.w * a.z + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
    };
    // Orders 1 to 4 are checked against products; 0 (x, y, z) and 5 (z, y, x) are pinned by the
    // numbers above.
    struct Order {
        int order;
        XQuaternion expected;
    } orders[] = {{1, mul(mul(qx, qz), qy)}, {2, mul(mul(qy, qx), qz)}, {3, mul(mul(qy, qz), qx)},
                  {4, mul(mul(qz, qx), qy)}};
    for (const Order& o : orders) {
        XQuaternion q = EulerToQuaternion(0.3f, -0.7f, 1.1f, o.order);
        near(q, o.expected.x, o.expected.y, o.expected.z, o.expected.w);
    }
    // Orders outside 0..5 count as 0.
    XQuaternion zero = EulerToQuaternion(0.3f, -0.7f, 1.1f, 0), odd = EulerToQuaternion(0.3f, -0.7f, 1.1f, 9);
    // Exact equality, not a tolerance: the fallback has to give the very result of order 0.
    EXPECT_EQ(zero, odd);
}

} // namespace
