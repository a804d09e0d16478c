/*
 * Computes the value of a keyed curve at a given time. EvaluateFCurve finds the keys around the
 * time and blends them by the curve's interpolation kind. EvaluateWithInfinity deals with times
 * outside the keys: it holds an end value, extends a slope, or shifts the time back into range and
 * hands it to EvaluateFCurve. Both read keys through a bounds-checked view, so an empty curve or a
 * short key record yields zeros. Key times are expected in ascending order. EulerToQuaternion
 * stands apart from the curves.
 */
#include "CurveEvaluation.h"

#include <cmath>

namespace VRQ {

namespace {

// The keys of one curve; a key or float beyond what the curve holds reads 0.
class Keys {
public:
    explicit Keys(const XFCurve& curve) : m_curve(curve), m_n(static_cast<int64_t>(curve.keyCount)) {}
    int64_t Count() const { return m_n; }
    float F(int64_t i, uint32_t j) const {
        if (i < 0 || i >= m_n || j >= m_curve.floatsPerKey) return 0;
        // Keys lie end to end: with 3 floats per key, float 1 of key 2 is at 2 * 3 + 1 = 7. The
        // product is taken in 64 bits so that a large key count cannot wrap to a valid index.
        uint64_t at = static_cast<uint64_t>(i) * m_curve.floatsPerKey + j;
        return at < m_curve.keys.Size() ? m_curve.keys[static_cast<uint32_t>(at)] : 0;
    }
    float T(int64_t i) const { return F(i, 0); }
    float V(int64_t i) const { return F(i, 1); }
    // Neighbours clamp at the ends.
    int64_t Clamp(int64_t i) const { return i < 0 ? 0 : (i >= m_n ? (m_n > 0 ? m_n - 1 : 0) : i); }

private:
    // Held by reference, so the curve must outlive this view.
    const XFCurve& m_curve;
    int64_t m_n;
};

float Hermite(float p0, float m0, float p1, float m1, float s) {
    float s2 = s * s, s3 = s2 * s;
    // Gives p0 at s = 0 and p1 at s = 1; m0 and m1 are slopes per unit of s, not of time. At s =
    // 0.5 the result is (p0 + p1) / 2 + (m0 - m1) / 8.
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (3 * s2 - 2 * s3) * p1 + (s3 - s2) * m1;
}

float Bezier(float p0, float p1, float p2, float p3, float s) {
    float r = 1 - s;
    return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
}

// The parameter at which g reaches x between g(0) = e0 and g(1) = e1.
template <class G>
float Bisect(float x, float e0, float e1, G g, float tolerance = 1e-4f) {
    // Times at or beyond an end return that end's parameter, which also settles the case e0 == e1
    // without a search.
    if (x < e0 + 1e-8f) return 0;
    if (x > e1 - 1e-8f) return 1;
    float s = 0.5f, lo = 0, hi = 1;
    // Halving needs g to rise with s. For g(s) = s and x = 0.3 it tries 0.5, 0.25, 0.375, 0.3125
    // and so on, until within tolerance or after 20 steps.
    for (int step = 0; step < 20; ++step) {
        float at = g(s);
        if (std::fabs(x - at) < tolerance) break;
        if (x < at) {
            hi = s;
            s = (lo + s) / 2;
        } else {
            lo = s;
            s = (s + hi) / 2;
        }
    }
    return s;
}

// pow gives NaN for a negative base with a fractional exponent, so the root is taken of the
// magnitude and the sign put back: -8 gives about -2.
float SignedCubeRoot(float v) { return (v < 0 ? -1.0f : 1.0f) * std::pow(std::fabs(v), 0.33333334f); }

// The Bezier parameter whose time is x, for control times p0..p3.
float SolveBezierTime(float x, float p0, float p1, float p2, float p3) {
    float span = p3 - p0;
    float k = span < 1 ? 1000000.0f : span < 10 ? 100000.0f : span < 1000 ? 1000.0f : 1.0f;
    // Scaling the time and all control times alike leaves the parameter unchanged.
    x *= k, p0 *= k, p1 *= k, p2 *= k, p3 *= k;
    float a = -p0 + 3 * p1 - 3 * p2 + p3;
    // Evenly spaced times such as 0, 1, 2, 3 cancel the cubic term, and 1 avoids dividing by zero.
    // At their scale of 100000 the equation becomes s^3 + 300000 s = 100000 x (x unscaled), so the
    // added cube barely moves s from x / 3.
    if (!(std::fabs(a) > 0)) a = 1;
    float c1 = (3 * p1 - 3 * p0) / a, c2 = (3 * p0 - 6 * p1 + 3 * p2) / a;
    // Putting s = u - c2 / 3 removes the square term and leaves u^3 + p u + q = 0, whose real
    // roots are told apart by the sign of d.
    float p = c1 - c2 * c2 / 3;
    float q = (p0 - x) / a - c1 * c2 / 3 + 2 * c2 * c2 * c2 / 27;
    float d = p * p * p / 27 + q * q / 4;
    // Three real roots: the square root below would be of a negative number, so the parameter is
    // searched for between the ends instead.
    if (d < 0) return Bisect(x, p0, p3, [&](float s) { return Bezier(p0, p1, p2, p3, s); });
    float r1 = -q / 2 + std::sqrt(d), r2 = -q / 2 - std::sqrt(d);
    return SignedCubeRoot(r2) + SignedCubeRoot(r1) - c2 / 3;
}

enum class Tangent { kCatmullRom, kCardinal, kTcbIn, kTcbOut };

// The tangent at key i of the key float j (0 the times, 1 the values).
float TangentAt(const Keys& k, int64_t i, uint32_t j, Tangent rule) {
    // At an end key the missing neighbour is the key itself. Values 0, 4, 10 give Catmull-Rom
    // tangents 2, 5 and 3.
    float prev = k.F(k.Clamp(i - 1), j), here = k.F(i, j), next = k.F(k.Clamp(i + 1), j);
    switch (rule) {
    case Tangent::kCatmullRom: return (next - prev) / 2;
    case Tangent::kCardinal: return (1 - k.F(i, 2)) * (next - prev) / 2;
    default: {
        float tension = k.F(i, 2), continuity = k.F(i, 3), bias = k.F(i, 4);
        // The in and out tangents differ only in the sign of continuity. With tension, continuity
        // and bias all 0, both equal the Catmull-Rom tangent.
        float in = rule == Tangent::kTcbIn ? 1 - continuity : 1 + continuity;
        float out = rule == Tangent::kTcbIn ? 1 + continuity : 1 - continuity;
        return (1 + bias) * (1 - tension) * in / 2 * (here - prev) + (1 - bias) * (1 - tension) * out / 2 * (next - here);
    }
    }
}

// Kind 13: V(a) held, turning into V(b) by a smooth step around T(b). Where
// the window or span is not positive the value steps at T(b).
float SmoothStepValue(const Keys& k, int64_t a, int64_t b, float t) {
    float w = k.F(a, 2), span = k.T(b + 1) - k.T(a);
    if (b == a || b + 1 >= k.Count() || !(span > 0) || !(w > 0)) return t < k.T(b) ? k.V(a) : k.V(b);
    // The window reaches w to each side of T(b). With times 0, 10, 20 and w = 2 it runs from 8 to
    // 12; at t = 9, u is 0.25 and the weight 0.15625.
    float x = (t - k.T(a)) / span, lo = (k.T(b) - w - k.T(a)) / span, hi = (k.T(b) + w - k.T(a)) / span;
    float weight = x < lo ? 0 : x > hi ? 1 : 0;
    if (x >= lo && x <= hi) {
        float u = (x - lo) / (hi - lo);
        weight = (3 - 2 * u) * u * u;
    }
    return (1 - weight) * k.V(a) + weight * k.V(b);
}

// The two-dimensional kinds: a time and a value tangent per key.
float TwoDimensional(const Keys& k, int64_t a, int64_t b, float t, Tangent atA, Tangent atB) {
    float ta = TangentAt(k, a, 0, atA), tb = TangentAt(k, b, 0, atB);
    float va = TangentAt(k, a, 1, atA), vb = TangentAt(k, b, 1, atB);
    // Time follows a curve of its own here, so u is first solved from the times and the values are
    // then taken at that u.
    float u = Bisect(t, k.T(a), k.T(b), [&](float s) { return Hermite(k.T(a), ta, k.T(b), tb, s); });
    return Hermite(k.V(a), va, k.V(b), vb, u);
}

} // namespace

bool EvaluateFCurve(const XFCurve& curve, float& out, float time) {
    if (curve.interpolation == 9 || curve.interpolation > kInterpLast) return false;
    Keys k(curve);
    int64_t n = k.Count(), a = 0, b = 0;
    // Before the first key a and b are both 0, and from the last key on both are n - 1. Between
    // them the test is strict: with times 0, 10, 20, time 10 gives a = 1 and b = 2.
    bool before = n == 0 || time < k.T(0);
    if (!before) {
        a = b = n - 1;
        for (int64_t i = 1; i < n; ++i)
            if (time < k.T(i)) {
                a = i - 1;
                b = i;
                break;
            }
    }
    float length = k.T(b) - k.T(a);
    // Zero spans give s = 0 rather than a division by zero; every rule using s checks the span.
    float s = length > 0 ? (time - k.T(a)) / length : 0;
    float value = 0;
    switch (curve.interpolation) {
    case kInterpStep: value = k.V(a); break;
    case kInterpLinear: value = length > 0 ? k.V(a) + s * (k.V(b) - k.V(a)) : k.V(a); break;
    case kInterpCatmullRom:
    case kInterpCardinal:
    case kInterpTcb: {
        Tangent rule = curve.interpolation == kInterpCatmullRom ? Tangent::kCatmullRom
                       : curve.interpolation == kInterpCardinal ? Tangent::kCardinal
                                                                : Tangent::kTcbIn;
        value = length > 0 ? Hermite(k.V(a), TangentAt(k, a, 1, rule), k.V(b), TangentAt(k, b, 1, rule), s) : k.V(a);
        break;
    }
    case kInterpBezier1D:
        // Float 3 of a key is the control value on its way out and float 2 the one on its way in;
        // both are values, not offsets from the key.
        value = before || a == b || !(length > 0) ? k.V(a) : Bezier(k.V(a), k.F(a, 3), k.F(b, 2), k.V(b), s);
        break;
    case kInterpBezier2D:
        // These two tests also catch a == b, so the solver below is given a positive span.
        if (time <= k.T(a)) value = k.V(a);
        else if (time >= k.T(b)) value = k.V(b);
        else
            value = Bezier(k.V(a), k.F(a, 5), k.F(b, 3), k.V(b),
                           SolveBezierTime(time, k.T(a), k.F(a, 4), k.F(b, 2), k.T(b)));
        break;
    case kInterpHermite1D: value = length > 0 ? Hermite(k.V(a), k.F(a, 3), k.V(b), k.F(b, 2), s) : k.V(a); break;
    case kInterpHermite2D: {
        // Floats 2 and 3 are the time and value tangents into a key, 4 and 5 those out of it.
        float u = Bisect(time, k.T(a), k.T(b), [&](float p) { return Hermite(k.T(a), k.F(a, 4), k.T(b), k.F(b, 2), p); });
        value = Hermite(k.V(a), k.F(a, 5), k.V(b), k.F(b, 3), u);
        break;
    }
    case 10: value = TwoDimensional(k, a, b, time, Tangent::kCatmullRom, Tangent::kCatmullRom); break;
    case 11: value = TwoDimensional(k, a, b, time, Tangent::kCardinal, Tangent::kCardinal); break;
    case 12: value = TwoDimensional(k, a, b, time, Tangent::kTcbOut, Tangent::kTcbIn); break;
    default: value = SmoothStepValue(k, a, b, time); break;
    }
    out += value;
    return true;
}

namespace {
float ValueAt(const XFCurve& curve, float time) {
    // EvaluateFCurve adds to its output, so it must start from 0.
    float v = 0;
    EvaluateFCurve(curve, v, time);
    return v;
}
} // namespace

bool EvaluateWithInfinity(const XFCurve& curve, float time, float& out) {
    if (std::isnan(time)) return false;
    Keys k(curve);
    int64_t n = k.Count();
    float t0 = k.T(0), t1 = k.T(n > 0 ? n - 1 : 0), v0 = k.V(0), v1 = k.V(n > 0 ? n - 1 : 0);
    float range = t1 - t0;
    bool pre = time < t0;
    if (!pre && !(time > t1)) return EvaluateFCurve(curve, out, time);
    uint32_t kind = pre ? curve.preInfinity : curve.postInfinity;
    if (kind > kInfinityCycleWithOffset) return false;
    // Keys spanning no time cannot be shifted: such a curve holds its end value.
    if (kind == kInfinityConstant || (kind != kInfinityLinear && !(range > 0))) {
        out = pre ? v0 : v1;
        return true;
    }
    if (kind == kInfinityLinear) {
        // The slope is measured over 0.01 of time just inside the end, hence the factor 100. A
        // curve rising 2 per unit there gives v0 - 20 ten units before the first key.
        float slope = pre ? (ValueAt(curve, t0 + 0.01f) - ValueAt(curve, t0)) * 100
                          : (ValueAt(curve, t1) - ValueAt(curve, t1 - 0.01f)) * 100;
        out = pre ? v0 + slope * (time - t0) : v1 + slope * (time - t1);
        return true;
    }
    // The number of shifts is computed, so a far time costs no more than a near one.
    double distance = pre ? double(t0) - double(time) : double(time) - double(t1);
    // With keys from 0 to 10, time 27 is 17 past the end: ceil(1.7) = 2 shifts bring it to 7.
    double shifts = std::ceil(distance / range);
    if (shifts < 1) shifts = 1;
    // An infinite time has no place in the cycle: it holds the end value, as above.
    if (!std::isfinite(shifts)) {
        out = pre ? v0 : v1;
        return true;
    }
    float shifted = static_cast<float>(pre ? double(time) + shifts * range : double(time) - shifts * range);
    // Rounding may land a hair outside the range: one more step brings it in.
    if (pre && shifted < t0) shifted += range, shifts += 1;
    if (!pre && shifted > t1) shifted -= range, shifts += 1;
    if (shifted < t0) shifted = t0;
    if (shifted > t1) shifted = t1;
    // After an odd number of shifts the curve runs backwards: time 13 shifts once to 3 and is
    // mirrored to 7, while 27 shifts twice and stays at 7.
    if (kind == kInfinityOscillate && std::fmod(shifts, 2.0) == 1.0) shifted = t0 + t1 - shifted;
    // Each shift adds the curve's whole rise: with end values 1 and 4, two shifts past the end add
    // 6 to the value at the shifted time.
    if (kind == kInfinityCycleWithOffset) out += static_cast<float>((pre ? -shifts : shifts) * (double(v1) - v0));
    return EvaluateFCurve(curve, out, shifted);
}

XQuaternion EulerToQuaternion(float x, float y, float z, int order) {
    const XQuaternion qx(std::sin(x / 2), 0, 0, std::cos(x / 2));
    const XQuaternion qy(0, std::sin(y / 2), 0, std::cos(y / 2));
    const XQuaternion qz(0, 0, std::sin(z / 2), std::cos(z / 2));
    auto product = [](const XQuaternion& a, const XQuaternion& b) {
        return XQuaternion(a.w * b.x + b.w * a.x + (a.y * b.z - a.z * b.y),
                           a.w * b.y + b.w * a.y + (a.z * b.x - a.x * b.z),
                           a.w * b.z + b.w * a.z + (a.x * b.y - a.y * b.x),
                           a.w * b.w - (a.x * b.x + a.y * b.y + a.z * b.z));
    };
    // Quaternion products depend on their order, so each angle order has its own row, multiplied
    // left to right.
    const XQuaternion* orders[6][3] = {{&qx, &qy, &qz}, {&qx, &qz, &qy}, {&qy, &qx, &qz},
                                       {&qy, &qz, &qx}, {&qz, &qx, &qy}, {&qz, &qy, &qx}};
    // An order outside 0 to 5 is taken as 0, xyz.
    const auto& o = orders[order >= 0 && order < 6 ? order : 0];
    return product(product(*o[0], *o[1]), *o[2]);
}

} // namespace VRQ
