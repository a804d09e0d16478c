// Cameras and locators: default bodies, reading, sizes and instancing.
#include "TestSupport.h"

#include "VRQ/Bone.h"
#include "VRQ/Camera.h"
#include "VRQ/Instance.h"
#include "VRQ/Shape.h"

using namespace VRQ;
using VRQTest::AsciiOf;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;
// Exact text of a camera nobody has changed. Its last two values turn up again below, where a read
// fails before it reaches them.
const char* const kCameraBody = "\taspect 1.5\n\tnear 0.1\n\tfar 1000\n\thoriz_aspect 0.950022\n\tvert_aspect 0.660595\n";
} // namespace

class CameraLocatorTest : public LibraryTest {};

TEST_F(CameraLocatorTest, DefaultBodiesAndSizes) {
    XModel model;
    XBase* camera = model.CreateNode(43);
    XBase* locator = model.CreateNode(49);
    ASSERT_TRUE(camera && locator);
    XTextOut out;
    ASSERT_TRUE(camera->WriteChunk(out));
    EXPECT_EQ(out.Take(), kCameraBody);
    ASSERT_TRUE(locator->WriteChunk(out));
    // A locator adds no text of its own. This also relies on the earlier Take having emptied the
    // writer, or the camera body would still be in it.
    EXPECT_EQ(out.Take(), "");
    EXPECT_EQ(locator->GetDataSize(), 8u + 2 + 5 + 4);
    // Five values at 4 bytes each make the extra 20.
    EXPECT_EQ(camera->GetDataSize(), locator->GetDataSize() + 20);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    EXPECT_EQ(camera->HasFn(25), camera);
    // Both nodes answer to 25 with themselves, but a camera does not answer to the locator's own
    // number.
    EXPECT_EQ(camera->HasFn(49), nullptr);
    EXPECT_EQ(locator->HasFn(25), locator);
}

TEST_F(CameraLocatorTest, CameraReadsKeysInAnyCaseAndStopsAtAMissingOne) {
    XModel model;
    XBase* camera = model.CreateNode(43);
    XTextIn upper(std::string("ASPECT 2 NEAR 0.5 FAR 50 HORIZ_ASPECT 1 VERT_ASPECT 0.75"));
    ASSERT_TRUE(camera->ReadChunk(upper));
    XTextOut out;
    camera->WriteChunk(out);
    EXPECT_EQ(out.Take(), "\taspect 2\n\tnear 0.5\n\tfar 50\n\thoriz_aspect 1\n\tvert_aspect 0.75\n");

    XBase* second = model.CreateNode(43);
    // Keys are read in a fixed order and each value is stored at once. With horiz_aspect left out,
    // 3, 0.25 and 9 stay in the node, while both later fields keep their defaults and the 0.5 is
    // never used.
    XTextIn missing(std::string("aspect 3 near 0.25 far 9 vert_aspect 0.5"));
    EXPECT_FALSE(second->ReadChunk(missing));
    EXPECT_TRUE(log.Has(kLogError, "Expected horiz_aspect got vert_aspect [Camera:")) << log.All();
    second->WriteChunk(out);
    EXPECT_EQ(out.Take(), "\taspect 3\n\tnear 0.25\n\tfar 9\n\thoriz_aspect 0.950022\n\tvert_aspect 0.660595\n");

    XBase* copy = camera->Clone();
    ASSERT_NE(copy, nullptr);
    copy->WriteChunk(out);
    EXPECT_EQ(out.Take(), "\taspect 2\n\tnear 0.5\n\tfar 50\n\thoriz_aspect 1\n\tvert_aspect 0.75\n");
}

TEST_F(CameraLocatorTest, BonesInstanceCamerasAndLocatorsThroughBothForms) {
    XModel first;
    XBase* material = first.CreateNode(10);
    XBase* cam = first.CreateNode(43);
    XBase* loc = first.CreateNode(49);
    XBone* bone = NodeCast<XBone>(first.CreateNode(86));
    ASSERT_TRUE(material && cam && loc && bone);
    XInstance* camera = first.CreateInstance(bone, cam);
    XInstance* locator = first.CreateInstance(bone, loc);
    ASSERT_TRUE(camera && locator);
    // Two ways to assign a material: the camera instance gets it as a whole, the locator instance
    // for group 0, which then lists face 0. The text shows them as a plain material line and a
    // MATERIAL_GROUP block. Both say 1 because the material was the first node created.
    camera->SetMaterial(material);
    locator->SetMaterial(material, 0);
    XArray<uint32_t> faces;
    faces.PushBack(0);
    locator->SetGroupFaces(0, faces);

    std::string before = AsciiOf(first);
    EXPECT_NE(before.find("\t\t\tmaterial 1\n"), std::string::npos);
    EXPECT_NE(before.find("\t\t\tMATERIAL_GROUP {\n\t\t\t\tmaterial_id 1\n"), std::string::npos);
    XModel second;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(first, TempPath("placed.vrq"), second), 0) << log.All();
    EXPECT_EQ(VRQTest::WithoutWriterLines(AsciiOf(second)), VRQTest::WithoutWriterLines(before));
    EXPECT_TRUE(VRQTest::SizesMatchBytes(second));
    // Ids survive the binary round trip, so ids from the first model find the matching shapes in
    // the second.
    for (XBase* placed : {cam, loc}) {
        XShape* shape = NodeCast<XShape>(second.FindNode(placed->GetId()));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->InstanceIds().Size(), 1u) << placed->Name();
    }
}
