/*
 * Loads a wrap deformer from exported text, where a wrong key must stop the read, and then checks
 * which nodes it accepts as its driver and when it lets go of them.
 */
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;
} // namespace

class WrapDeformerTest : public LibraryTest {};

// The export writes nurbs_samples with its float writer: a whole number reads.
TEST_F(WrapDeformerTest, ExportedBodyLoads) {
    std::string chunk = "WRAP_DEFORMER w\n{\n\tid 1\n\taffected 1  2\n\tenvelope_weight 1\n\tdropoff 4\n"
                        "\tsmoothness 0\n\tweight_threshold 0\n\tmax_distance 1.5\n\tinfluence_type 2\n"
                        "\tnurbs_samples 10\n\tdriver_geometry 3\n}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kHeader + chunk), 0) << log.All();
    auto* wrap = NodeCast<XWrapDeformer>(model.FindNode(1u));
    EXPECT_EQ(wrap->GetNurbsSamples(), 10u);
    EXPECT_EQ(wrap->GetMaxDistance(), 1.5f);
    // The key threshold stands where weight_threshold is due, so the read returns 4 and the log
    // names both.
    EXPECT_EQ(VRQTest::ReadText(model, kHeader + "WRAP_DEFORMER w\n{\n\tid 1\n\taffected 0 \n\tenvelope_weight 1\n"
                                                 "\tdropoff 4\n\tsmoothness 0\n\tthreshold 0\n}\n"),
              4);
    EXPECT_TRUE(log.Has(kLogError, "Expected weight_threshold got threshold [WrapDeformer:")) << log.All();
}

TEST_F(WrapDeformerTest, DriverIsAGeometryOfThisModel) {
    XModel model, other;
    auto* wrap = NodeCast<XWrapDeformer>(model.CreateNode(130));
    XBase* mesh = model.CreateNode(28);
    // Type 86 is refused for its kind; the next node has the accepted type 28 but belongs to
    // another model.
    EXPECT_FALSE(wrap->SetDriverGeometry(model.CreateNode(86)));
    EXPECT_FALSE(wrap->SetDriverGeometry(other.CreateNode(28)));
    EXPECT_TRUE(wrap->SetDriverGeometry(mesh));
    EXPECT_EQ(wrap->GetDriverGeometry(), mesh);
    wrap->AddAffected(model.CreateNode(28));
    // NodeDeath only tells the deformer of the death. The mesh itself is still in the model, which
    // is why it can be set as driver again below.
    EXPECT_TRUE(wrap->NodeDeath(mesh->GetId()));
    EXPECT_EQ(wrap->GetDriverGeometry(), nullptr);
    EXPECT_TRUE(wrap->SetDriverGeometry(mesh));
    EXPECT_TRUE(wrap->SetDriverGeometry(nullptr));
    EXPECT_EQ(wrap->GetDriverGeometry(), nullptr);
}
