// Animation curve keys and their evaluation.
//
// Interpolation rule: between two keys the value follows a cubic Hermite segment whose end
// slopes come from the keys' tangent types: Linear uses the slope of the segment itself
// (so linear keys give straight lines), Flat uses 0, Spline uses the slope between the
// neighbouring keys, Clamped does the same unless the key's value equals a neighbour's, where
// it is flat so the curve cannot overshoot between equal keys, and Step holds the first
// key's value up to the next key. Outside the
// keys the pre/post infinity types apply: Constant holds the end value, Linear extends
// with the end slope, Cycle repeats, CycleRelative repeats with the value offset of one
// cycle, Oscillate repeats back and forth.
#include <algorithm>
#include <cmath>

#include "Core.h"

namespace vrqhost {

namespace {
struct TangentWord {
    const char* word;
    TangentType type;
};
const TangentWord kTangentWords[] = {{"linear", TangentType::Linear}, {"flat", TangentType::Flat},
                                     {"step", TangentType::Step},     {"spline", TangentType::Spline},
                                     {"clamped", TangentType::Clamped}, {"auto", TangentType::Spline}};
}  // namespace

bool tangentTypeOfWord(const std::string& word, TangentType& out) {
    for (const TangentWord& t : kTangentWords)
        if (word == t.word) return out = t.type, true;
    return false;
}

const char* wordOfTangentType(TangentType type) {
    for (const TangentWord& t : kTangentWords)
        if (t.type == type) return t.word;
    return "linear";
}

size_t CurveData::setKey(double time, double value, TangentType in, TangentType out) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const CurveKey& k, double t) { return k.time < t; });
    if (it != keys.end() && std::fabs(it->time - time) < 1e-9) {
        it->value = value;
        return static_cast<size_t>(it - keys.begin());
    }
    it = keys.insert(it, CurveKey{time, value, in, out});
    return static_cast<size_t>(it - keys.begin());
}

CurveKey* CurveData::keyAt(double time) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time - 1e-9,
                               [](const CurveKey& k, double t) { return k.time < t; });
    return it != keys.end() && std::fabs(it->time - time) < 1e-9 ? &*it : nullptr;
}

namespace {
double segmentSlope(const CurveKey* k, size_t a, size_t b) {
    double dt = k[b].time - k[a].time;
    return dt > 0 ? (k[b].value - k[a].value) / dt : 0.0;
}
}  // namespace

double CurveKeys::slope(std::uint32_t i, bool in) const {
    const CurveKey* k = keys;
    if (i >= size || size < 2) return 0.0;
    TangentType t = in ? k[i].inType : k[i].outType;
    switch (t) {
        case TangentType::Flat:
        case TangentType::Step:
            return 0.0;
        case TangentType::Clamped: {
            const bool equalsNeighbour = (i > 0 && k[i - 1].value == k[i].value) ||
                                         (i + 1 < size && k[i + 1].value == k[i].value);
            if (equalsNeighbour) return 0.0;
            [[fallthrough]];
        }
        case TangentType::Spline: {
            size_t a = i == 0 ? 0 : i - 1;
            size_t b = i + 1 < size ? i + 1 : i;
            return segmentSlope(k, a, b);
        }
        case TangentType::Linear:
        default:
            if (in) return i == 0 ? segmentSlope(k, 0, 1) : segmentSlope(k, i - 1, i);
            return i + 1 < size ? segmentSlope(k, i, i + 1) : segmentSlope(k, i - 1, i);
    }
}

double CurveData::slope(size_t i, bool in) const {
    return i < keys.size() ? view().slope(static_cast<std::uint32_t>(i), in) : 0.0;
}

double CurveData::evaluate(double time) const {
    std::uint32_t segment = 0;
    return view().evaluate(time, segment);
}

double CurveKeys::evaluate(double time, std::uint32_t& segment) const {
    const CurveKey* k = keys;
    if (size == 0) return 0.0;
    if (size == 1) return k[0].value;
    const CurveKey &first = k[0], &last = k[size - 1];
    const double t0 = first.time, t1 = last.time, span = t1 - t0;
    double offset = 0.0;
    auto wrap = [&](Infinity mode, double t) {
        if (span <= 0) return t;
        double cycles = std::floor((t - t0) / span);
        double local = t - cycles * span;
        if (mode == Infinity::CycleRelative) offset = cycles * (last.value - first.value);
        if (mode == Infinity::Oscillate && static_cast<long long>(std::fabs(cycles)) % 2 == 1) local = t1 - (local - t0);
        return local;
    };
    if (time < t0) {
        if (pre == Infinity::Constant) return first.value;
        if (pre == Infinity::Linear) return first.value - (t0 - time) * slope(0, true);
        time = wrap(pre, time);
    } else if (time > t1) {
        if (post == Infinity::Constant) return last.value;
        if (post == Infinity::Linear) return last.value + (time - t1) * slope(size - 1, false);
        time = wrap(post, time);
    }
    // b: the first key after the time. From the segment of the last evaluation when the time
    // is not before it, a step or two forward as a rule; a search from there or from the
    // start otherwise.
    auto after = [&](std::uint32_t from) {
        return static_cast<std::uint32_t>(
            std::upper_bound(k + from, k + size, time, [](double t, const CurveKey& key) { return t < key.time; }) - k);
    };
    constexpr std::uint32_t kSteps = 4;
    std::uint32_t b = segment;
    if (b <= size && (b == 0 || !(time < k[b - 1].time))) {
        for (std::uint32_t step = 0; step < kSteps && b < size && !(time < k[b].time); ++step) ++b;
        if (b < size && !(time < k[b].time)) b = after(b);
    } else {
        b = after(0);
    }
    segment = b;
    if (b == 0) return first.value + offset;
    if (b >= size) return last.value + offset;
    const std::uint32_t a = b - 1;
    if (k[a].outType == TangentType::Step) return k[a].value + offset;
    double h = k[b].time - k[a].time;
    if (h <= 0) return k[b].value + offset;
    double s = (time - k[a].time) / h;
    double m0 = slope(a, false) * h, m1 = slope(b, true) * h;
    double s2 = s * s, s3 = s2 * s;
    double v = (2 * s3 - 3 * s2 + 1) * k[a].value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k[b].value +
               (s3 - s2) * m1;
    return v + offset;
}

}  // namespace vrqhost
