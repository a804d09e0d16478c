// Exported takes read back by the format library, in both file forms: the nodes, their
// attributes by name, and the streams' values at the keys.
#include "TakeFixture.h"

#include "VRQ/AnimStream.h"
#include "VRQ/AnimationTake.h"
#include "VRQ/FCurveStream.h"

namespace {

using VRQ::XAnimationTake;

std::string Numbers(const VRQ::XArray<float>& values) {
    std::string out;
    for (float v : values) out += (out.empty() ? "" : " ") + VRQ::Format("%g", v);
    return out;
}

std::string StreamText(VRQ::XAnimStream* stream) {
    if (auto* pose = dynamic_cast<VRQ::XPoseKey*>(stream)) return "pose " + Numbers(pose->Value());
    if (auto* sampled = dynamic_cast<VRQ::XSampledKeys*>(stream)) return "sampled " + Numbers(sampled->Keys());
    if (auto* curves = dynamic_cast<VRQ::XFCurveStream*>(stream)) {
        std::string out = "curves";
        for (const VRQ::XFCurve* c : curves->Curves())
            out += VRQ::Format(" [c%d i%d %u keys: ", c->component, c->index, c->keyCount) + Numbers(c->keys) + "]";
        return out;
    }
    return "?";
}

// One line per animated node and attribute: the node's name, then each attribute's name,
// elements per sample and streams.
std::vector<std::string> Describe(VRQ::XModel& model, const char* takeName) {
    std::vector<std::string> out;
    auto* take = dynamic_cast<XAnimationTake*>(model.FindNode(takeName));
    if (!take) return {"no take"};
    out.push_back(VRQ::Format("take %g-%g fps %g samples %d", take->GetStartTime(), take->GetEndTime(),
                              take->GetFps(), take->GetSamples()));
    for (const VRQ::XAnimNode* node : take->Nodes()) {
        VRQ::XBase* animated = model.FindNode(node->GetNodeId());
        out.push_back((animated ? animated->Name() : std::string("?")) + " " +
                      std::to_string(node->Attributes().Size()));
        for (const VRQ::XAnimAttr* attr : node->Attributes()) {
            std::string line = "  " + attr->Name() + " " + std::to_string(attr->GetElementsPerSample());
            for (VRQ::XAnimStream* stream : attr->Streams()) line += " | " + StreamText(stream);
            out.push_back(line);
        }
    }
    return out;
}

TEST_F(TakeTest, AnExportedTakeLoadsAndConvertsWithItsNodesAttributesAndValues) {
    mel("file -rename \"/scenes/walk cycle.ma\"; createNode transform -n box;"
        "setKeyframe -at tx -t 1 -v 0 box; setKeyframe -at tx -t 3 -v 2 box;"
        "pointLight -n bulb; setKeyframe -at intensity -t 1 -v 1 bulbShape; setKeyframe -at intensity -t 3 -v 3 bulbShape;"
        "setAttr bulbShape.color 1 0.5 0.25;");
    const std::vector<std::string> expected = {
        "take 1-3 fps 24 samples 3",
        "box 4",
        "  translate 3 | sampled 0 0 0 1 0 0 2 0 0 | curves [c0 i-1 2 keys: 1 0 0.666667 16 0.666667 16 3 2 0.666667 16 "
        "0.666667 16]",
        "  rotation 4 | pose 0 0 0 1",
        "  scale 3 | pose 1 1 1",
        "  visible 1 | pose 1",
        "bulb 4",
        "  translate 3 | pose 0 0 0",
        "  rotation 4 | pose 0 0 0 1",
        "  scale 3 | pose 1 1 1",
        "  visible 1 | pose 1",
        "bulbShape 8",
        "  intensity 1 | sampled 1 2 3 | curves [c-1 i-1 2 keys: 1 1 0.666667 16 0.666667 16 3 3 0.666667 16 "
        "0.666667 16]",
        "  colour 4 | pose 1 0.5 0.25 1",
        "  shadow_colour 4 | pose 0 0 0 1",
        "  shadow_radius 1 | pose 0",
        "  decay_rate 1 | pose 0",
        "  depth_map_filter_size 1 | pose 1",
        "  depth_map_resolution 1 | pose 512",
        "  depth_map_bias 1 | pose 0.001",
    };
    ExportAndLoad("-vrq_new_anims=1;-timeline=0;-start=1;-end=3;-animTakeOptions=3;",
                  [&](VRQ::XModel& model) { EXPECT_EQ(Describe(model, "walk_cycle"), expected); });
}

} // namespace
