/*
 * Writes the animation curves that drive a plug as ANIM_CURVE text blocks. FCurveBlocks follows
 * the plug's incoming connections, keeps the curves that take time as input and lets WriteFCurve
 * fill a separate stream for each, so a curve that fails halfway leaves no partial text in the
 * result. WriteFCurve reads all header values from the host before it writes, then adds one
 * WriteKey line per key. CountAnimCurves applies the same connection test without writing, so its
 * count can exceed the number of blocks when a curve fails.
 */
#include "FCurveWriter.h"

#include <cctype>
#include <charconv>
#include <locale>
#include <ostream>
#include <sstream>

#include <MFnAnimCurve.h>
#include <MPlugArray.h>
#include <MTime.h>

#include "ChunkWriter.h"
#include "ExportNumbers.h"
#include "HostStatus.h"

namespace VRQ {

namespace {

// Types without a case of their own, the constant one among them, are written as constant.
const char* InfinityWord(MFnAnimCurve::InfinityType type) {
    switch (type) {
        case MFnAnimCurve::kLinear: return "kInfinityLinear";
        case MFnAnimCurve::kCycle: return "kInfinityCycle";
        case MFnAnimCurve::kCycleRelative: return "kInfinityCycleWithOffset";
        case MFnAnimCurve::kOscillate: return "kInfinityOscillate";
        default: return "kInfinityConstant";
    }
}

// Colour, texture and axis letters share the numbers, so 'g', 'v' and 'y' are all component 1; -1
// marks a letter that names none.
int ComponentOfLetter(char letter) {
    switch (letter) {
        case 'r': case 'u': case 'x': return 0;
        case 'g': case 'v': case 'y': return 1;
        case 'b': case 'z': return 2;
        case 'a': case 'w': return 3;
        default: return -1;
    }
}

std::ostream& Indented(std::ostream& out, int depth) {
    for (int i = 0; i < depth; ++i) out.put('\t');
    return out;
}

// One key: time and value in UI units, then the in and out tangents scaled from seconds.
bool WriteKey(std::ostream& out, const MFnAnimCurve& curve, unsigned key, bool timeWarp, float rate) {
    MStatus status;
    MTime time = curve.time(key, &status);
    if (Failed(status)) return false;
    // Changes only the unit the time is expressed in, so that value() below gives UI units.
    time.setUnit(MTime::uiUnit());
    double value = 0;
    // The value of a time-to-time curve is itself a time, so it is evaluated at the key and
    // converted to UI units like the key's time.
    if (timeWarp) {
        MTime output;
        if (Failed(curve.evaluate(time, output))) return false;
        output.setUnit(MTime::uiUnit());
        value = output.value();
    } else {
        value = curve.value(key, &status);
        if (Failed(status)) return false;
    }
    float inX = 0, inY = 0, outX = 0, outY = 0;
    if (Failed(curve.getTangent(key, inX, inY, true)) || Failed(curve.getTangent(key, outX, outY, false))) return false;
    out << NanAsZero(time.value()) << ' ' << NanAsZero(value) << ' ' << NanAsZero(inX * rate) << ' '
        << NanAsZero(inY * rate) << ' ' << NanAsZero(outX * rate) << ' ' << NanAsZero(outY * rate) << '\n';
    return true;
}

} // namespace

// Curves driven by another attribute instead of time, as driven keys are, fail all four tests.
bool IsTimeInputCurve(const MObject& node) {
    return node.hasFn(MFn::kAnimCurveTimeToAngular) || node.hasFn(MFn::kAnimCurveTimeToDistance) ||
           node.hasFn(MFn::kAnimCurveTimeToTime) || node.hasFn(MFn::kAnimCurveTimeToUnitless);
}

unsigned CountAnimCurves(const MPlug& plug) {
    MPlugArray sources;
    plug.connectedTo(sources, true, false);
    unsigned count = 0;
    for (unsigned i = 0; i < sources.length(); ++i)
        if (IsTimeInputCurve(sources[i].node())) ++count;
    return count;
}

// Leaves index and component untouched where the path does not supply them, so the caller sets the
// defaults. "x" gives component 0, "[3]" gives index 3, "[3].y" gives index 3 and component 1, and
// "weight[2]" gives neither, as the bracket must come first.
void ParseComponentIndex(const std::string& path, int& index, int& component) {
    const size_t bracket = path.find('[');
    if (bracket == std::string::npos) {
        // Without a bracket only a one-letter path counts, so "rotate" is not taken for 'r'.
        if (path.size() == 1 && ComponentOfLetter(path[0]) >= 0) component = ComponentOfLetter(path[0]);
        return;
    }
    if (path[0] != '[') return;
    const char* end = path.data() + path.size();
    int parsed = 0;
    // Stops at the first character that is not part of the number, which must then be the closing
    // bracket.
    const auto [next, error] = std::from_chars(path.data() + 1, end, parsed);
    if (error != std::errc()) return;
    const bool hasWord = path.find('.') != std::string::npos;
    if (!hasWord) {
        if (next < end && *next == ']') index = parsed;
        return;
    }
    if (next == end || *next != ']') return;
    index = parsed;
    const char* word = next + 1;
    if (word == end || *word != '.') return;
    ++word;
    while (word < end && std::isspace(static_cast<unsigned char>(*word))) ++word;
    // Only the first letter of the word is looked at, so "[0].green" gives component 1.
    if (word < end && ComponentOfLetter(*word) >= 0) component = ComponentOfLetter(*word);
}

bool WriteFCurve(std::ostream& out, int depth, const MObject& node, const std::string& path) {
    MStatus status;
    MFnAnimCurve curve(node, &status);
    if (Failed(status)) return false;
    int index = -1, component = -1;
    ParseComponentIndex(path, index, component);
    const unsigned keys = curve.numKeys(&status);
    if (Failed(status)) return false;
    const MFnAnimCurve::InfinityType pre = curve.preInfinityType(&status);
    if (Failed(status)) return false;
    const MFnAnimCurve::InfinityType post = curve.postInfinityType(&status);
    if (Failed(status)) return false;
    const bool timeWarp = curve.animCurveType(&status) == MFnAnimCurve::kAnimCurveTT;
    if (Failed(status)) return false;
    // UI time units per second: at 24 frames per second a tangent x of 0.5 seconds is written as
    // 12.
    const float rate = static_cast<float>(MTime(1.0, MTime::kSeconds).as(MTime::uiUnit()));

    Indented(out, depth) << "ANIM_CURVE \n";
    Indented(out, depth) << "{\n";
    Indented(out, depth + 1) << "interpolation BEZIER_2D\n";
    Indented(out, depth + 1) << "num_keys " << keys << '\n';
    Indented(out, depth + 1) << "pre_infinity " << InfinityWord(pre) << '\n';
    Indented(out, depth + 1) << "post_infinity " << InfinityWord(post) << '\n';
    Indented(out, depth + 1) << "component " << component << '\n';
    Indented(out, depth + 1) << "index " << index << '\n';
    // A key that fails ends the block without its closing brace, so the caller must discard the
    // text when this returns false.
    for (unsigned key = 0; key < keys; ++key)
        if (!WriteKey(Indented(out, depth + 1), curve, key, timeWarp, rate)) return false;
    Indented(out, depth) << "}\n";
    return true;
}

std::vector<std::string> FCurveBlocks(const MPlug& plug, const std::string& path, int depth) {
    std::vector<std::string> blocks;
    if (plug.isNull()) return blocks;
    MStatus status;
    MPlugArray sources;
    plug.connectedTo(sources, true, false, &status);
    if (Failed(status)) return blocks;
    for (unsigned i = 0; i < sources.length(); ++i) {
        const MObject node = sources[i].node(&status);
        if (Failed(status) || !IsTimeInputCurve(node)) continue;
        std::ostringstream block;
        UseExportNumbers(block);
        if (WriteFCurve(block, depth, node, path)) blocks.push_back(block.str());
    }
    return blocks;
}

} // namespace VRQ
