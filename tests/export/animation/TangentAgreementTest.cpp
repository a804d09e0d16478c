// A take holds an animated attribute twice: sampled from the host's curve on every frame, and
// as the curve's keys with their tangents. With the keys' tangent types set by setKeyframe
// and keyTangent, the two agree: the curve through the keys and the tangents the exporter
// wrote (the host's tangents, vectors from each key) gives the samples at every frame.
#include "TakeFixture.h"

#include <cmath>

#include "VRQ/AnimStream.h"
#include "VRQ/AnimationTake.h"
#include "VRQ/FCurveStream.h"

namespace {

// The Bezier segment between keys a and b of a written curve: per key its frame, its value
// and the host's in and out tangents (x seconds, y value) times the frames per second. The
// segment's controls are the keys and the keys moved along those tangents.
float CurveValueAt(const VRQ::XFCurve& curve, float frame) {
    const float rate = 24;
    const uint32_t n = curve.keyCount, f = curve.floatsPerKey;
    auto key = [&](uint32_t k, uint32_t j) { return curve.keys[k * f + j]; };
    if (frame <= key(0, 0)) return key(0, 1);
    for (uint32_t b = 1; b < n; ++b) {
        const uint32_t a = b - 1;
        if (frame > key(b, 0)) continue;
        const float p0 = key(a, 1), p1 = key(a, 1) + key(a, 5) / rate, p2 = key(b, 1) - key(b, 3) / rate, p3 = key(b, 1);
        // The control times lie a third of the segment apart, so time runs with the parameter.
        const float u = (frame - key(a, 0)) / (key(b, 0) - key(a, 0)), r = 1 - u;
        return r * r * r * p0 + 3 * r * r * u * p1 + 3 * r * u * u * p2 + u * u * u * p3;
    }
    return key(n - 1, 1);
}

class TangentAgreementTest : public TakeTest {};

TEST_F(TangentAgreementTest, SampledValuesFollowTheWrittenCurveForEachTangentType) {
    const char* types[] = {"linear", "flat", "spline", "clamped"};
    for (const char* type : types) {
        vrqhost::resetScene();
        mel("file -rename \"/scenes/tangents.ma\"; pointLight -n bulb");
        const int frames[] = {1, 4, 7, 12};
        const double values[] = {0, 3, 3, -1};
        for (int k = 0; k < 4; ++k)
            mel("setKeyframe -at intensity -t " + std::to_string(frames[k]) + " -v " + std::to_string(values[k]) +
                " bulbShape");
        mel(std::string("keyTangent -itt ") + type + " -ott " + type + " bulbShape.intensity");
        ExportAndLoad("-vrq_new_anims=1;-timeline=0;-start=1;-end=12;-animTakeOptions=3;", [&](VRQ::XModel& model) {
            const auto* take = dynamic_cast<VRQ::XAnimationTake*>(model.FindNode("tangents"));
            ASSERT_NE(take, nullptr) << type;
            const VRQ::XSampledKeys* samples = nullptr;
            const VRQ::XFCurve* curve = nullptr;
            for (const VRQ::XAnimNode* node : take->Nodes())
                for (const VRQ::XAnimAttr* attr : node->Attributes()) {
                    if (attr->Name() != "intensity") continue;
                    for (VRQ::XAnimStream* stream : attr->Streams()) {
                        if (auto* s = dynamic_cast<VRQ::XSampledKeys*>(stream)) samples = s;
                        if (auto* c = dynamic_cast<VRQ::XFCurveStream*>(stream)) curve = c->Curves()[0];
                    }
                }
            ASSERT_TRUE(samples && curve) << type;
            ASSERT_EQ(samples->Keys().Size(), 12u) << type;
            ASSERT_EQ(curve->keyCount, 4u) << type;
            for (uint32_t i = 0; i < 12; ++i)
                EXPECT_NEAR(samples->Keys()[i], CurveValueAt(*curve, static_cast<float>(i + 1)), 1e-4)
                    << type << " at frame " << i + 1;
        });
    }
}

}  // namespace
