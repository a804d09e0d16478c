// Which key streams each binding of an animated node gets in a take, and their text.
#include <cmath>

#include "AnimatedNode.h"
#include "ChunkClasses.h"
#include "ChunkWriter.h"
#include "FCurveWriter.h"

namespace VRQ {

namespace {

// Null means the record has no track of that name. Otherwise the pointer leads into the map
// itself, so no samples are copied.
template <typename Map>
const typename Map::mapped_type* Find(const Map& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

// The kinds' tests of a sample against the first one.
bool Differs(bool a, bool b) { return a != b; }
// Numbers closer than about a millionth count as equal: 0.5 and 0.5000005 do not make a value
// animated.
bool Differs(double a, double b) { return std::fabs(a - b) >= 9.999999974752427e-07; }
bool Differs(const MColor& a, const MColor& b) { return a != b; }
// Vectors are compared by the distance between them, not per component: (0, 0, 0) and (0.00003,
// 0.00004, 0) lie 0.00005 apart and count as equal.
bool Differs(const MVector& a, const MVector& b) { return (a - b).length() > 9.999999747378752e-05; }
// A quaternion and its negative are the same rotation, hence the absolute value of the dot
// product. For unit quaternions that product is the cosine of half the angle between them, so
// turns below about 1.6 degrees count as no change.
bool Differs(const MQuaternion& a, const MQuaternion& b) {
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) < 0.9999;
}

// Each sample is held against the first, not its neighbour, so a slow drift shows once it has
// added up past the tolerance. With no samples the loop does not run and front() is not touched.
template <typename Sample>
bool AnyDiffers(const std::vector<Sample>& samples) {
    for (const Sample& sample : samples)
        if (Differs(sample, samples.front())) return true;
    return false;
}

// One sample as a key line's numbers.
void WriteValue(ChunkLine& out, bool v) { out << (v ? 1 : 0); }
void WriteValue(ChunkLine& out, double v) { out << NanAsZero(v); }
void WriteValue(ChunkLine& out, const MColor& c) {
    out << NanAsZero(c.r) << ' ' << NanAsZero(c.g) << ' ' << NanAsZero(c.b) << ' ' << NanAsZero(c.a);
}
void WriteValue(ChunkLine& out, const MVector& v) {
    out << NanAsZero(v.x) << ' ' << NanAsZero(v.y) << ' ' << NanAsZero(v.z);
}
void WriteValue(ChunkLine& out, const MQuaternion& q) {
    out << NanAsZero(q.x) << ' ' << NanAsZero(q.y) << ' ' << NanAsZero(q.z) << ' ' << NanAsZero(q.w);
}

template <typename Sample>
void WriteLine(ChunkWriter& writer, const Sample& sample) {
    ChunkLine line = writer.IndentedLine();
    WriteValue(line, sample);
    line << '\n';
}

template <typename Sample>
void PadTo(std::vector<Sample>& samples, size_t frames) {
    // The last sample is copied out first, so the fill value does not refer to storage the resize
    // may move. A track without samples stays empty, as there is nothing to repeat.
    if (!samples.empty() && samples.size() < frames) samples.resize(frames, Sample(samples.back()));
}

// Calls f with the samples of a one-plug or three-plug track of kinds 0 to 4; false when
// the binding has no such track.
template <typename F>
bool WithSamples(const AnimatedNode& node, const AnimBinding& b, F f) {
    // f must accept a vector of any of the five sample types, so callers pass generic lambdas. The
    // comma expression runs f for its effect and then returns true.
    switch (b.kind) {
        case kValueBool:
            if (auto t = Find(node.Bools(), b.name)) return f(t->samples), true;
            break;
        case kValueDouble:
            if (auto t = Find(node.Doubles(), b.name)) return f(t->samples), true;
            break;
        case kValueColour:
            if (auto t = Find(node.Colours(), b.name)) return f(t->samples), true;
            break;
        case kValueVector:
            if (auto t = Find(node.Vectors(), b.name)) return f(t->samples), true;
            break;
        case kValueRotation:
            if (auto t = Find(node.Rotations(), b.name)) return f(t->samples), true;
            break;
        default: break;
    }
    return false;
}

// Leaves the writer one level deeper; each caller must balance it with WriteBlockEnd, which steps
// back out before it writes the brace.
void OpenBlock(ChunkWriter& writer, const char* keyword) {
    writer.WriteIndent();
    writer << keyword << '\n';
    writer.WriteIndent();
    writer << "{\n";
    writer.PushIndent();
}

} // namespace

// The table is indexed by the kind's number, so its order must follow the enum. The counts must
// agree with what WriteValue puts on a line: 4 numbers for a colour or a rotation, 3 for a vector.
int ElementsPerSample(AnimValueKind kind) {
    static const int kElements[] = {1, 1, 4, 3, 4, 1, 3};
    return kind >= 0 && kind <= kValueVectorArray ? kElements[kind] : 0;
}

// Run after every frame, this keeps sample i of a track on the i-th frame played. A value that
// failed on one frame repeats its last sample, and one first recorded on frame 3 has its single
// sample spread over all three.
void AnimatedNode::PadSamples(size_t frames) {
    auto padAll = [frames](auto& map) {
        for (auto& entry : map) PadTo(entry.second.samples, frames);
    };
    padAll(Tracked().bools);
    padAll(Tracked().doubles);
    padAll(Tracked().colours);
    padAll(Tracked().vectors);
    padAll(Tracked().rotations);
    for (auto& entry : Tracked().doubleArrays)
        for (DoubleTrack& element : entry.second.elements) PadTo(element.samples, frames);
    for (auto& entry : Tracked().vectorArrays)
        for (VectorTrack& element : entry.second.elements) PadTo(element.samples, frames);
}

// An array is judged by its first element alone; one without elements has no samples.
bool AnimatedNode::HasSamples(const AnimBinding& b) const {
    if (b.kind == kValueDoubleArray) {
        const DoubleArrayTrack* t = Find(Tracked().doubleArrays, b.name);
        return t && !t->elements.empty() && !t->elements.front().samples.empty();
    }
    if (b.kind == kValueVectorArray) {
        const VectorArrayTrack* t = Find(Tracked().vectorArrays, b.name);
        return t && !t->elements.empty() && !t->elements.front().samples.empty();
    }
    bool any = false;
    WithSamples(*this, b, [&](const auto& samples) { any = !samples.empty(); });
    return any;
}

// Array kinds have no track WithSamples can reach, so for them the answer is false.
bool AnimatedNode::SamplesChange(const AnimBinding& b) const {
    bool changes = false;
    WithSamples(*this, b, [&](const auto& samples) { changes = AnyDiffers(samples); });
    return changes;
}

// The order here becomes the order of the curve blocks in the file. Colours, vectors and rotations
// give three plugs each, so a rotation has three plugs though its samples hold four numbers. Plugs
// may be null, and the callers have to cope with that.
std::vector<std::pair<MPlug, std::string>> AnimatedNode::CurvePlugs(const AnimBinding& b) const {
    std::vector<std::pair<MPlug, std::string>> plugs;
    auto addComponents = [&plugs](const auto& track) {
        for (unsigned i = 0; i < 3; ++i) plugs.emplace_back(track.plugs[i], track.paths[i]);
    };
    switch (b.kind) {
        case kValueBool:
            if (auto t = Find(Tracked().bools, b.name)) plugs.emplace_back(t->plug, b.name);
            break;
        case kValueDouble:
            if (auto t = Find(Tracked().doubles, b.name)) plugs.emplace_back(t->plug, b.name);
            break;
        case kValueColour:
            if (auto t = Find(Tracked().colours, b.name)) addComponents(*t);
            break;
        case kValueVector:
            if (auto t = Find(Tracked().vectors, b.name)) addComponents(*t);
            break;
        case kValueRotation:
            if (auto t = Find(Tracked().rotations, b.name)) addComponents(*t);
            break;
        case kValueDoubleArray:
            if (auto t = Find(Tracked().doubleArrays, b.name))
                for (const DoubleTrack& element : t->elements) plugs.emplace_back(element.plug, element.name);
            break;
        case kValueVectorArray:
            if (auto t = Find(Tracked().vectorArrays, b.name))
                for (const VectorTrack& element : t->elements) addComponents(element);
            break;
    }
    return plugs;
}

unsigned AnimatedNode::FCurveCount(const AnimBinding& b) const {
    unsigned count = 0;
    for (const auto& plug : CurvePlugs(b))
        if (!plug.first.isNull()) count += CountAnimCurves(plug.first);
    return count;
}

// Decides what is written for one binding and builds the curve text on the way. The result keeps a
// pointer to b, so the binding must stay in place until the plan has been written.
AttrStreams AnimatedNode::PlanStreams(const AnimBinding& b, int curveDepth) const {
    AttrStreams streams;
    streams.binding = &b;
    if (b.flags == 0) return streams;
    // Only a curve stream, and an array's pose, depend on the curves.
    const bool curvesMatter = (b.flags & kCurveStream) || b.kind == kValueDoubleArray;
    // The flag test comes first so that bindings which cannot use curves cost no host queries.
    const bool curves = curvesMatter && FCurveCount(b) > 0;
    if ((b.flags & kCurveStream) && curves)
        for (const auto& plug : CurvePlugs(b)) {
            // A curve that fails gives no block, so the number of blocks, not FCurveCount, says
            // what the stream holds.
            std::vector<std::string> blocks = FCurveBlocks(plug.first, plug.second, curveDepth);
            for (std::string& block : blocks) streams.curves.push_back(std::move(block));
        }
    if (b.kind == kValueVectorArray) return streams;
    // With the curve flag set, at least one block must have come through for the pose to be
    // written; without it, the presence of curves is enough.
    if (b.kind == kValueDoubleArray) {
        // An array's pose comes with its curves only, whatever the flags say of samples.
        streams.pose = curves && ((b.flags & kCurveStream) == 0 || !streams.curves.empty());
        return streams;
    }
    // Pose and sampled keys exclude each other: a value that stays the same over the range is
    // written once from its first sample, one that changes gets a line per frame.
    if ((b.flags & kSampledKeys) && HasSamples(b)) {
        streams.sampled = SamplesChange(b);
        streams.pose = !streams.sampled;
    }
    return streams;
}

std::vector<AttrStreams> AnimatedNode::PlanStreams(const XBase* chunkClass, int curveDepth) const {
    std::vector<AttrStreams> plan;
    if (!chunkClass) return plan;
    for (const AnimBinding& b : bindings) {
        // A binding the chunk's class does not know is dropped before any work is done on its
        // curves.
        if (!ChunkClasses::HasProperty(*chunkClass, b.name)) continue;
        AttrStreams streams = PlanStreams(b, curveDepth);
        if (streams.Count() > 0) plan.push_back(std::move(streams));
    }
    return plan;
}

// The attribute count goes out before the attributes, so the plan must hold only bindings that
// have streams, as PlanStreams ensures. An empty plan writes nothing at all.
bool AnimatedNode::WriteAnimNode(ChunkWriter& writer, unsigned id, const std::vector<AttrStreams>& plan) const {
    if (plan.empty()) return true;
    writer.WriteAnimNodeHeader(id, static_cast<int>(plan.size()), 0);
    for (const AttrStreams& streams : plan) {
        const AnimBinding& b = *streams.binding;
        // This opens a level that the WriteBlockEnd at the end of the loop body closes; the one
        // after the loop closes the node.
        writer.WriteAttrHeader(b.name.c_str(), streams.Count(), ElementsPerSample(b.kind));
        if (streams.pose) WritePoseKey(writer, b);
        if (streams.sampled) WriteSampledKeys(writer, b);
        if (!streams.curves.empty()) WriteFCurveStream(writer, streams);
        writer.WriteBlockEnd();
    }
    writer.WriteBlockEnd();
    return true;
}

void AnimatedNode::WritePoseKey(ChunkWriter& writer, const AnimBinding& b) const {
    OpenBlock(writer, "POSE_KEY");
    if (b.kind == kValueDoubleArray) {
        // An element that recorded nothing holds 0: the line needs a value.
        if (const DoubleArrayTrack* t = Find(Tracked().doubleArrays, b.name))
            for (const DoubleTrack& element : t->elements) {
                writer.WriteIndent();
                writer << element.name << ' ' << NanAsZero(element.samples.empty() ? 0.0 : element.samples.front())
                       << '\n';
            }
    } else {
        WithSamples(*this, b, [&](const auto& samples) {
            if (!samples.empty()) WriteLine(writer, samples.front());
        });
    }
    writer.WriteBlockEnd();
}

void AnimatedNode::WriteSampledKeys(ChunkWriter& writer, const AnimBinding& b) const {
    OpenBlock(writer, "SAMPLED_KEYS");
    WithSamples(*this, b, [&](const auto& samples) {
        for (const auto& sample : samples) WriteLine(writer, sample);
    });
    writer.WriteBlockEnd();
}

void AnimatedNode::WriteFCurveStream(ChunkWriter& writer, const AttrStreams& streams) const {
    OpenBlock(writer, "FCURVE_STREAM");
    writer.WriteIntValue("num_fcurves", static_cast<int>(streams.curves.size()));
    // The blocks are finished text, already indented for this depth when planned, so they go out
    // without WriteIndent.
    for (const std::string& block : streams.curves) writer << block;
    writer.WriteBlockEnd();
}

} // namespace VRQ
