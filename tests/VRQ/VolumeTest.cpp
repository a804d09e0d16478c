/*
 * Reads small text chunks of volume nodes into fresh models and compares the status and log, then
 * looks at the binary body of a cylinder. The text cases expect keys in a fixed order, so z_size
 * where x_size is due ends the read with a message naming both keys.
 */
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;
} // namespace

class VolumeTest : public LibraryTest {};

TEST_F(VolumeTest, KeysComeInTheirOrderAndNameTheirKind) {
    struct Case {
        const char* chunk;
        const char* error; // null: reads
    };
    const Case cases[] = {
        {"VOLUME_BOX b\n{\n\tid 1\n\tz_size 1\n\ty_size 1\n\tx_size 1\n}\n", "Expected x_size got z_size [VolumeBox:"},
        {"VOLUME_CONE c\n{\n\tid 1\n\tangle 1\n}\n", "Expected cap got } [VolumeCone:"},
        {"VOLUME_CYLINDER c\n{\n\tid 1\n\tradius 1\n\tlength 1\n}\n", "Expected height got length [VolumeCylinder:"},
        {"VOLUME_SPHERE s\n{\n\tid 1\n\tRADIUS 2\n}\n", nullptr},
        {"VOLUME_SPHERE s\n{\n\tid 1\n\tradius big\n}\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        log.messages.clear();
        XModel model;
        // The sphere with "radius big" has no message to look for but must still return 4, so its
        // text marks it as bad. RADIUS in capitals must read with 0.
        bool bad = c.error || std::string(c.chunk).find("big") != std::string::npos;
        EXPECT_EQ(VRQTest::ReadText(model, kHeader + c.chunk), bad ? 4 : 0) << log.All();
        if (c.error) {
            EXPECT_TRUE(log.Has(kLogError, c.error)) << log.All();
        }
    }
}

TEST_F(VolumeTest, CylinderPayloadIsRadiusThenHeight) {
    XModel model;
    auto* cylinder = NodeCast<XVolumeCylinder>(model.CreateNode(164));
    cylinder->SetRadius(0.5f);
    cylinder->SetHeight(4);
    std::string bytes = VRQTest::BinaryBodyOf(*cylinder);
    ASSERT_GE(bytes.size(), 8u);
    float tail[2];
    // Counting back from the end skips whatever stands before the two floats.
    std::memcpy(tail, bytes.data() + bytes.size() - 8, 8);
    EXPECT_EQ(tail[0], 0.5f);
    EXPECT_EQ(tail[1], 4.0f);
    auto* copy = NodeCast<XVolumeCylinder>(cylinder->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetHeight(), 4.0f);
    EXPECT_EQ(NodeCast<XVolumeCone>(model.CreateNode(47))->GetAngle(), 0.785398f);
}
