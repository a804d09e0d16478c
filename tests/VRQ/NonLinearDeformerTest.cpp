/*
 * Checks the keys shared by the non-linear deformers and the rules for their handle node. The
 * first test feeds whole chunks through the text reader and looks for the key error in the log;
 * the second works on a wave deformer directly, setting, clearing and cloning its state.
 */
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;
// The lines common to the chunks: one affected node with id 2, then the weight and the handle id.
// Neither id 2 nor 3 exists in the text, and the twist case still loads.
const std::string kBase = "\taffected 1 2\n\tenvelope_weight 1\n\thandle 3\n";
} // namespace

class NonLinearDeformerTest : public LibraryTest {};

TEST_F(NonLinearDeformerTest, KeysComeInTheirOrderAndNameTheBase) {
    // The chunk is a printf format whose %s receives kBase; the last case has none because it
    // spells out its own base lines with the fault in them.
    struct Case {
        const char* chunk;
        const char* error; // null: reads
    };
    // Keys must match as whole words and in order, but not in case: HIGH_BOUND is accepted, while
    // max_expand_position is refused although it begins with the expected key. The errors name the
    // shared base and not the squash or bend chunk.
    const Case cases[] = {
        {"NONLINEAR_SQUASH q\n{\n\tid 1\n%s\tlow_bound -1\n\thigh_bound 1\n\tstart_smoothness 0\n\tend_smoothness 0\n"
         "\tmax_expand_position 0.5\n\texpand 1\n\tfactor 0\n}\n",
         "Expected max_expand_pos got max_expand_position [NonLinearDeformer:"},
        {"NONLINEAR_TWIST t\n{\n\tid 1\n%s\tlow_bound -1\n\tHIGH_BOUND 1\n\tstart_angle 0\n\tend_angle 0\n}\n",
         nullptr},
        {"NONLINEAR_BEND b\n{\n\tid 1\n%s\thigh_bound 1\n\tlow_bound -1\n\tcurvature 0\n}\n",
         "Expected low_bound got high_bound [NonLinearDeformer:"},
        {"NONLINEAR_BEND b\n{\n\tid 1\n\taffected 0 \n\tenvelope_weight 1\n\thandel 3\n}\n",
         "Expected handle got handel [NonLinearDeformer:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        log.messages.clear();
        // Formatting cuts text beyond 511 characters silently, so a longer case needs a larger
        // buffer.
        char text[512];
        std::snprintf(text, sizeof text, c.chunk, kBase.c_str());
        XModel model;
        EXPECT_EQ(VRQTest::ReadText(model, kHeader + text), c.error ? 4 : 0) << log.All();
        if (c.error) {
            EXPECT_TRUE(log.Has(kLogError, c.error)) << log.All();
        }
    }
}

TEST_F(NonLinearDeformerTest, HandleIsAnyBoneAndIsClearedOnItsDeath) {
    XModel model, other;
    auto* wave = NodeCast<XNonLinearWave>(model.CreateNode(128));
    XBase* bone = model.CreateNode(86);
    XBase* mesh = model.CreateNode(28);
    EXPECT_FALSE(wave->SetHandle(nullptr));
    EXPECT_FALSE(wave->SetHandle(mesh));
    EXPECT_TRUE(wave->SetHandle(other.CreateNode(86))); // a bone of another model is taken
    EXPECT_TRUE(wave->SetHandle(bone));
    EXPECT_EQ(wave->GetHandle(), bone);
    wave->AddAffected(mesh);
    // The death is only announced; the bone itself stays in the model and can be set again below.
    // Just the handle is cleared, and the mesh remains in the affected list.
    EXPECT_TRUE(wave->NodeDeath(bone->GetId()));
    EXPECT_EQ(wave->GetHandleId(), 0u);
    EXPECT_EQ(wave->GetNumAffected(), 1u);

    wave->SetMinRadius(0.25f);
    wave->SetMaxRadius(5);
    wave->SetHandle(bone);
    auto* copy = NodeCast<XNonLinearWave>(wave->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetMinRadius(), 0.25f);
    EXPECT_EQ(copy->GetMaxRadius(), 5.0f);
    EXPECT_EQ(copy->GetHandleId(), bone->GetId());
    EXPECT_EQ(copy->GetNumAffected(), 1u);
    // The maximum is written before the minimum, the reverse of what one might expect, and the
    // reader insists on key order.
    EXPECT_NE(VRQTest::BodyOf(*copy).find("\tmax_radius 5\n\tmin_radius 0.25\n"), std::string::npos);
}
