// The ANIMATION_TAKE chunk: the registry's animated nodes played frame by frame over the
// export's range, then one ANIM_NODE block per node whose bindings take part.
#include <MAnimControl.h>
#include <MFileIO.h>
#include <MObjectArray.h>
#include <MTime.h>

#include "AnimatedNode.h"
#include "AnimationWriters.h"
#include "ChunkClasses.h"
#include "ChunkWriter.h"
#include "NodeRegistry.h"
#include "TakeRange.h"
#include "TakeRequest.h"

namespace VRQ {

namespace {

// The four lists in the order every step visits them.
struct TakeNodes {
    std::vector<AnimatedNode> materials, transforms, deformers, shapes;

    // The lists are filled once and must not grow afterwards, since the plans point at their nodes
    // and at the bindings inside them.
    explicit TakeNodes(const NodeRegistry& registry) {
        registry.GetAnimatedMaterials(materials);
        registry.GetAnimatedTransforms(transforms);
        registry.GetAnimatedDeformers(deformers);
        registry.GetAnimatedShapes(shapes);
    }

    template <typename F>
    void ForEach(F f) {
        for (auto* list : {&materials, &transforms, &deformers, &shapes})
            for (AnimatedNode& node : *list) f(node);
    }

    void SampleFrame(size_t framesSoFar) {
        for (AnimatedNode& node : materials) node.SampleMaterialAnimAttrs();
        for (AnimatedNode& node : transforms) node.SampleTransformAnimAttrs();
        for (AnimatedNode& node : deformers) node.SampleDeformerAnimAttrs();
        for (AnimatedNode& node : shapes) node.SampleShapeAnimAttrs();
        // Padding waits until all four lists are sampled, so a value that failed or was not
        // offered on this frame is filled up before the next one begins.
        ForEach([framesSoFar](AnimatedNode& node) { node.PadSamples(framesSoFar); });
    }
};

struct NodePlan {
    const AnimatedNode* node;
    unsigned id;
    std::vector<AttrStreams> attrs;
};

} // namespace

// Leaves the block open and one level in; the attributes follow at that depth and the caller ends
// it with WriteBlockEnd.
void ChunkWriter::WriteAnimNodeHeader(unsigned id, int attributes, int userAttributes) {
    WriteIndent();
    *this << "ANIM_NODE " << id << '\n';
    WriteIndent();
    *this << "{\n";
    PushIndent();
    WriteIntValue("num_animated_attrs", attributes);
    WriteIntValue("num_animated_attrs_user", userAttributes);
}

void ChunkWriter::WriteAttrHeader(const char* name, int streams, int elementsPerSample) {
    WriteIndent();
    *this << "ATTR " << name << '\n';
    WriteIndent();
    *this << "{\n";
    PushIndent();
    WriteIntValue("num_streams", streams);
    WriteIntValue("elements_per_sample", elementsPerSample);
}

void ChunkWriter::WriteBlockEnd() {
    PopIndent();
    WriteIndent();
    *this << "}\n";
}

// A missing registry, a failed transform query or an unusable range leaves the chunk out and still
// returns true, so the export goes on. These exits all come before the first write and before the
// scene time is moved.
bool WriteAnimationTake(ChunkWriter& writer, const TakeRequest&) {
    NodeRegistry* registry = NodeRegistry::Instance();
    MObjectArray transforms;
    if (!registry || !registry->GetTransforms(transforms)) return true;
    TakeNodes nodes(*registry);

    // Taken before the playback moves the time: it is put back after the loop and also written as
    // current_time.
    const MTime saved = MAnimControl::currentTime();
    FrameRange range;
    if (!AnimationRange(range)) return true;
    if (range.resampled) WarnResampled();
    size_t frames = 0;
    // Both ends are included: a range of 1 to 10.25 has had its end moved to 11, so frames 1 to 11
    // give eleven samples.
    for (long long frame = range.First(); frame <= range.Last(); ++frame) {
        MAnimControl::setCurrentTime(MTime(static_cast<double>(frame), MTime::uiUnit()));
        // The count is raised first, so it includes the frame being sampled and padding brings
        // each track up to it.
        nodes.SampleFrame(++frames);
    }
    MAnimControl::setCurrentTime(saved);

    writer.WriteStringValue("ANIMATION_TAKE", TakeName(MFileIO::currentFile().asChar()).c_str());
    writer.WriteText("{\n");
    writer.PushIndent();
    writer.WriteIntValue("id ", static_cast<int>(registry->AssignId("untitled")));
    writer.WriteFloatValue("start_time", range.start);
    writer.WriteFloatValue("end_time", range.end);
    writer.WriteIntValue("fps", FramesPerSecond());
    writer.WriteFloatValue("current_time", static_cast<float>(saved.value()));

    // Every count comes before the blocks it counts, so the blocks are planned first.
    ChunkClasses classes(writer);
    // The curve text is made before its surrounding blocks are opened, so its depth is worked out
    // ahead: one level each for ANIM_NODE, ATTR and FCURVE_STREAM.
    const int curveDepth = writer.depth + 3;
    std::vector<NodePlan> plans;
    nodes.ForEach([&](const AnimatedNode& node) {
        const unsigned id = static_cast<unsigned>(registry->IdOfNode(node.GetNode()));
        std::vector<AttrStreams> attrs = node.PlanStreams(classes.ClassOf(id), curveDepth);
        // Nodes without streams are left out here, which makes the size of plans the true
        // num_animated_nodes.
        if (!attrs.empty()) plans.push_back({&node, id, std::move(attrs)});
    });
    writer.WriteIntValue("num_animated_nodes", static_cast<int>(plans.size()));
    writer.WriteIntValue("num_event_tracks", 0);
    for (const NodePlan& plan : plans) plan.node->WriteAnimNode(writer, plan.id, plan.attrs);
    writer.PopIndent();
    writer.WriteText("}\n");
    return true;
}

} // namespace VRQ
