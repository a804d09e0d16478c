// The older ANIM_CYCLE chunk: every exported transform sampled on every frame of the
// range, the animation curves of animated custom nodes, and the chunks of script-declared
// anim nodes.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <locale>
#include <memory>
#include <sstream>

#include <MAnimControl.h>
#include <MFnAnimCurve.h>
#include <MItDependencyNodes.h>
#include <MObjectArray.h>
#include <MPlugArray.h>

#include "AnimationWriters.h"
#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "ExportNumbers.h"
#include "ExportOptions.h"
#include "HostStatus.h"
#include "VRQ/NumberText.h"
#include "NodeRegistry.h"
#include "StillTransforms.h"
#include "TakeRange.h"
#include "TakeRequest.h"
#include "TransformSample.h"
#include "converters/CustomNodeTypes.h"

namespace VRQ {

namespace {

// One curve of a curve list, built whole; false (the error shown) when a host query
// fails. A curve without keys leaves the block empty.
bool AnimCurveBlock(const MObject& node, const MString& info, std::string& block) {
    MStatus status;
    MFnAnimCurve curve(node, &status);
    if (Failed(status)) return false;
    const MString name = curve.name(&status);
    if (Failed(status)) return false;
    const unsigned keys = curve.numKeys(&status);
    if (Failed(status)) return false;
    block.clear();
    if (keys == 0) return true;
    const std::string plug = info.asChar();
    const size_t dot = plug.find('.');
    std::ostringstream out;
    UseExportNumbers(out);
    out << "\t\tANIM_CURVE " << name.asChar() << "\n\t\t{\n\t\t\tattr_name "
        << (dot == std::string::npos ? std::string() : plug.substr(dot + 1)) << "\n\t\t\tnum_keys " << keys << '\n';
    for (unsigned k = 0; k < keys; ++k) {
        const MTime time = curve.time(k, &status);
        if (Failed(status)) return false;
        const double value = curve.value(k, &status);
        if (Failed(status)) return false;
        float inX = 0, inY = 0, outX = 0, outY = 0;
        if (Failed(curve.getTangent(k, inX, inY, true)) || Failed(curve.getTangent(k, outX, outY, false)))
            return false;
        out << "\t\t\t\ttime " << NanAsZero(static_cast<float>(time.value())) << " value "
            << NanAsZero(static_cast<float>(value)) << " in " << NanAsZero(inY) << " out " << NanAsZero(outY) << '\n';
    }
    out << "\t\t}\n";
    block = out.str();
    return true;
}

// The chunks of every node whose script-declared type has the anim base.
bool WriteAnimNodes(ChunkWriter& writer) {
    MStatus status;
    MItDependencyNodes it(MFn::kInvalid, &status);
    if (Failed(status)) return false;
    for (; !it.isDone(); it.next()) {
        const MObject node = it.item();
        const NewNodeDesc* desc = FindNewNode(node);
        if (!desc || desc->GetBaseKind() != NewNodeDesc::kAnim) continue;
        if (!WriteChunkOpen(writer, node, desc->GetHeader().c_str()) || !WriteChunkClose(writer, node)) return false;
    }
    return true;
}

} // namespace

std::ostream& WriteBoneAnimSample(std::ostream& out, const TransformSample& s, size_t times) {
    // Every transform on every frame: the line is built through the library's number path,
    // which gives the bytes of a stream at its default precision, where the stream's own
    // formatting was the largest cost of an export.
    const double values[] = {s.rotation.x,    s.rotation.y,    s.rotation.z, s.rotation.w, s.translation.x,
                             s.translation.y, s.translation.z, s.scale[0],   s.scale[1],   s.scale[2]};
    char line[2 + std::size(values) * (kGeneral6Room + 1) + 1];
    char* end = line;
    *end++ = '\t';
    *end++ = '\t';
    for (double v : values) {
        if (end != line + 2) *end++ = ' ';
        // No turn about an axis, no move along it and a unit scale fill most of a line: those
        // digits are the number writer's without a call to it.
        const double number = NanAsZero(v);
        if (number == 1 || (number == 0 && !std::signbit(number)))
            *end++ = number == 1 ? '1' : '0';
        else
            end = WriteGeneral6(end, number);
    }
    *end++ = '\n';
    // A still transform's one sample stands for every frame: its line is made once.
    for (size_t i = 0; i < times; ++i) out.write(line, end - line);
    return out;
}

bool ChunkWriter::WriteAnimCurveList(const MObject& node) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    MPlugArray connected;
    if (!fn.getConnections(connected)) return true;
    std::vector<MString> infos;
    std::vector<MObject> curves;
    for (unsigned i = 0; i < connected.length(); ++i) {
        MPlugArray others;
        connected[i].connectedTo(others, true, true, &status);
        if (Failed(status)) return false;
        for (unsigned j = 0; j < others.length(); ++j) {
            const MObject other = others[j].node();
            if (!other.hasFn(MFn::kAnimCurve)) continue;
            infos.push_back(connected[i].info());
            curves.push_back(other);
        }
    }
    if (curves.empty()) return true;
    // The count comes first, so every block is built before it: a curve whose query fails
    // is left out and the list goes on.
    std::vector<std::string> blocks;
    for (size_t i = 0; i < curves.size(); ++i) {
        std::string block;
        if (AnimCurveBlock(curves[i], infos[i], block) && !block.empty()) blocks.push_back(std::move(block));
    }
    const MString name = fn.name(&status);
    if (Failed(status)) return false;
    *this << "\tANIM_CURVE_LIST ac" << name.asChar() << "\n\t{\n";
    PushIndent();
    WriteIntValue("node", NodeRegistry::Instance() ? NodeRegistry::Instance()->IdOfNode(node) : 0);
    WriteIntValue("num_curves", static_cast<int>(blocks.size()));
    for (const std::string& block : blocks) *this << block;
    PopIndent();
    *this << "\t}\n";
    return Good();
}

bool ChunkWriter::WriteAnimCurveLists() {
    const int options = CurrentOptions->animTakeOptions;
    if (options != 2 && options != 3) return true;
    for (const MObject& node : AnimatedCustomNodes)
        if (!WriteAnimCurveList(node)) return false;
    return true;
}

bool ChunkWriter::WriteAnimCycle(const TakeRequest& take) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    MObjectArray bones;
    if (!registry || !registry->GetTransforms(bones)) return true;
    FrameRange range;
    if (!AnimationRange(range)) return true;

    WriteStringValue("ANIM_CYCLE", TakeName(take.name.asChar()).c_str());
    WriteText("{\n");
    PushIndent();
    if (range.resampled) WarnResampled();
    WriteIntValue("num_bones", static_cast<int>(bones.length()));
    WriteFloatValue("start", range.start);
    WriteFloatValue("end", range.end);
    // A playback range that ends before it starts samples no frame.
    WriteIntValue("num_frames", static_cast<int>(std::max(0LL, range.Frames())));
    WriteIntValue("fps", FramesPerSecond());

    // A still transform is sampled on the first frame only and that sample stands for every
    // frame; its sampler is dropped after it, so a scene of still transforms keeps one sample
    // each. One whose sample fails is sampled (and its error shown) on every frame, as any
    // other.
    struct MovingBone {
        TransformSampler sampler;
        std::vector<TransformSample> samples;
    };
    struct BoneTrack {
        TransformSample still;               // the sample of a still bone
        std::unique_ptr<MovingBone> moving;  // null for a still bone
    };
    std::vector<BoneTrack> tracks(bones.length());
    StillTransforms stillness;
    // A moving bone's samples take one block for the range (a huge range grows as it goes).
    constexpr long long kReservedFrames = 1 << 16;
    const size_t reserved = static_cast<size_t>(std::min(std::max(0LL, range.Frames()), kReservedFrames));
    for (unsigned b = 0; b < bones.length(); ++b)
        if (!stillness.IsStill(bones[b])) {
            tracks[b].moving.reset(new MovingBone{TransformSampler(bones[b]), {}});
            tracks[b].moving->samples.reserve(reserved);
        }
    size_t frames = 0;
    for (long long frame = range.First(); frame <= range.Last(); ++frame, ++frames) {
        if (Failed(MAnimControl::setCurrentTime(MTime(static_cast<double>(frame), MTime::uiUnit())))) return false;
        for (unsigned b = 0; b < bones.length(); ++b) {
            BoneTrack& track = tracks[b];
            if (MovingBone* moving = track.moving.get()) {
                TransformSample sample;
                moving->sampler.Sample(sample);
                moving->samples.push_back(sample);
            } else if (frames == 0) {
                TransformSampler sampler(bones[b]);
                if (!sampler.Sample(track.still))
                    track.moving.reset(new MovingBone{std::move(sampler), {track.still}});
            }
        }
    }
    for (unsigned b = 0; b < bones.length(); ++b) {
        *this << "\tBONE_ANIM " << registry->IdOfNode(bones[b]) << "\n\t{\n";
        if (const MovingBone* moving = tracks[b].moving.get())
            for (const TransformSample& sample : moving->samples) WriteBoneAnimSample(*this, sample);
        else
            WriteBoneAnimSample(*this, tracks[b].still, frames);
        *this << "\t}\n";
    }
    if (!WriteAnimCurveLists()) {
        std::cout << "[ERROR] Could not output Anim Curves" << std::endl;
        return false;
    }
    if (!WriteAnimNodes(*this)) return false;
    PopIndent();
    WriteText("}\n");
    return true;
}

} // namespace VRQ
