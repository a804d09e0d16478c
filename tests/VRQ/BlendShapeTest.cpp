/*
 * Checks how blend shapes read, resolve, size and write their targets in the text and binary
 * forms. Most tests feed hand-made text or bytes to a node and then inspect its target list, its
 * weights and the log. Version 3 bodies are put together from the bytes of a plain deformer
 * followed by separate name and point lists. The failure cases also fix what a node keeps after a
 * read stops halfway.
 */
#include <cstring>

#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;
using VRQTest::kHeader3;

void Put(std::string& bytes, const void* data, size_t n) { bytes.append(static_cast<const char*>(data), n); }
void PutU32(std::string& bytes, uint32_t v) { Put(bytes, &v, 4); }
// A name is a two-byte length followed by its characters, with no terminator: "smile" takes 2 + 5
// = 7 bytes.
void PutName(std::string& bytes, const std::string& name) {
    uint16_t length = static_cast<uint16_t>(name.size());
    Put(bytes, &length, 2);
    bytes += name;
}
} // namespace

class BlendShapeTest : public LibraryTest {
protected:
    // The bytes of a version-3 body: the base and deformer parts, then names,
    // then each target's points (one point each).
    std::string OldBinary(XModel& model, const std::vector<std::string>& names, uint32_t targets) {
        // The version stays set on the caller's model after the return. Calls pass this result
        // straight into a read of a node of the same model, so the model already holds version 3
        // when that read starts.
        model.SetFileVersion(3);
        XDeformer base(&model);
        base.SetName("b");
        std::string bytes = VRQTest::BinaryBodyOf(base);
        bytes.resize(bytes.size() - 4); // no envelope weight before version 4
        PutU32(bytes, static_cast<uint32_t>(names.size()));
        for (const std::string& name : names) PutName(bytes, name);
        PutU32(bytes, targets);
        for (uint32_t t = 0; t < targets; ++t) {
            PutU32(bytes, 1);
            // The first coordinate is the target's index, so a mixed-up order would show: target 1
            // holds the point (1, 2, 3).
            float point[3] = {float(t), 2, 3};
            Put(bytes, point, 12);
        }
        return bytes;
    }
};

TEST_F(BlendShapeTest, TargetsResolveByIdThenByName) {
    std::string text = kHeader +
                       "MESH smile\n{\n\tid 2\n\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n"
                       "\tnormal_count 0\n\tnum_uv_sets 0\n\tface_count 0\n}\n"
                       "LOCATOR loc\n{\n\tid 3\n}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    auto* blend = NodeCast<XBlendShape>(model.CreateNode(116));
    // The mesh has id 2 and the locator id 3. The three targets cover an unknown id with a known
    // name, a known id of the wrong type, and neither an id nor a name that matches.
    ASSERT_TRUE(VRQTest::ReadBody(*blend, "\taffected 1 2\n\tenvelope_weight 1\n\tnum_shapes 3\n"
                                          "\tsmile 77 0.5\n\t\tpoints 0\n\tsmile 3 0\n\t\tpoints 0\n"
                                          "\tnobody 0 1\n\t\tpoints 0\n"));
    XBase* mesh = model.FindNode(std::string("smile"));
    EXPECT_EQ(blend->GetTarget(0), mesh); // no node 77: found by name
    // This target is also named smile, yet it does not fall back to the mesh: the name counts only
    // when the id finds no node.
    EXPECT_EQ(blend->GetTarget(1), nullptr); // node 3 is a locator
    EXPECT_EQ(blend->GetTarget(2), nullptr);
    EXPECT_EQ(blend->GetTarget(3), nullptr);
    EXPECT_EQ(blend->GetWeight(0), 0.5f);
    EXPECT_EQ(blend->GetWeight(9), 0.0f);
    blend->SetWeight(2, 0.25f);
    // Index 9 is past the last target, so this call changes nothing, just as reading weight 9
    // gives 0.
    blend->SetWeight(9, 0.25f);
    EXPECT_EQ(blend->GetWeight(2), 0.25f);
    EXPECT_EQ(blend->GetBaseShape(), mesh);

    XModel other;
    XBase* foreign = other.CreateNode(28);
    EXPECT_FALSE(blend->SetBaseShape(foreign));
    EXPECT_FALSE(blend->SetBaseShape(model.FindNode(3u)));
    EXPECT_FALSE(blend->SetBaseShape(nullptr));
    XBase* base = model.CreateNode(28);
    // The affected list now holds the mesh and one more node, so the check below shows that
    // SetBaseShape replaces the whole list and does not just add the new id.
    blend->AddAffected(model.CreateNode(28));
    EXPECT_TRUE(blend->SetBaseShape(base));
    EXPECT_EQ(VRQTest::VectorOf(blend->AffectedIds()), std::vector<uint32_t>{base->GetId()});
}

TEST_F(BlendShapeTest, VersionThreeTextTargetsHoldNamesOnly) {
    std::string text = kHeader3 + "BLEND_SHAPE b\n{\n\tid 1\n\taffected 1 2\n\tnum_shapes 2\n\tsmile\n\t\tpoints 1\n"
                                  "\t\t1 2 3\n\tfrown\n\t\tpoints 0\n}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    auto* blend = NodeCast<XBlendShape>(model.FindNode(std::string("b")));
    ASSERT_EQ(blend->GetNumTargets(), 2u);
    EXPECT_EQ(blend->Targets()[0].name, "smile");
    // Version 3 text carries neither an id nor a weight, so both stay 0 and the name is the only
    // link to the mesh.
    EXPECT_EQ(blend->Targets()[0].targetId, 0u);
    EXPECT_EQ(blend->Targets()[0].weight, 0.0f);
    EXPECT_EQ(blend->Targets()[0].points[0], XVector3(1, 2, 3));
    EXPECT_EQ(blend->Targets()[1].name, "frown");
}

TEST_F(BlendShapeTest, VersionThreeBinaryTakesNamesByPosition) {
    XModel model;
    XBlendShape blend(&model);
    // Surplus names are dropped.
    ASSERT_TRUE(VRQTest::ReadBinaryBody(blend, OldBinary(model, {"smile", "frown", "spare"}, 2))) << log.All();
    ASSERT_EQ(blend.GetNumTargets(), 2u);
    EXPECT_EQ(blend.Targets()[1].name, "frown");
    EXPECT_EQ(blend.Targets()[1].targetId, 0u);
    EXPECT_EQ(blend.Targets()[1].points[0], XVector3(1, 2, 3));
    // The bytes hold no envelope weight, so the default of 1 must survive the read.
    EXPECT_EQ(blend.GetEnvelopeWeight(), 1.0f);

    // Fewer names than targets: refused.
    XBlendShape short_(&model);
    EXPECT_FALSE(VRQTest::ReadBinaryBody(short_, OldBinary(model, {"smile"}, 2)));
    EXPECT_TRUE(log.Has(kLogError, "XBlendShape::DoData : 1 target names for 2 targets")) << log.All();
}

TEST_F(BlendShapeTest, AFailedReadKeepsTheTargetsReadWhole) {
    XModel model;
    XBlendShape blend(&model);
    // The second target has the key "point" where "points" is expected. The first target was
    // complete by then and stays; the one in progress is dropped and the third is never reached.
    EXPECT_FALSE(VRQTest::ReadBody(blend, "\taffected 0 \n\tenvelope_weight 1\n\tnum_shapes 3\n\ta 1 1\n\t\tpoints 1\n"
                                          "\t\t1 2 3\n\tb 2 1\n\t\tpoint 0\n"));
    EXPECT_TRUE(log.Has(kLogError, "Expected points got point [BlendShape:")) << log.All();
    ASSERT_EQ(blend.GetNumTargets(), 1u);
    EXPECT_EQ(blend.Targets()[0].name, "a");

    XBlendShape text(&model);
    ASSERT_TRUE(VRQTest::ReadBody(text, "\taffected 0 \n\tenvelope_weight 1\n\tnum_shapes 2\n\ta 1 1\n\t\tpoints 1\n"
                                         "\t\t1 2 3\n\tb 2 1\n\t\tpoints 2\n\t\t1 1 1\n\t\t2 2 2\n"));
    std::string bytes = VRQTest::BinaryBodyOf(text);
    XBlendShape binary(&model);
    // A point takes 12 bytes, so cutting 6 leaves the last point of the second target half there.
    // Only the first target, read whole, may remain.
    EXPECT_FALSE(VRQTest::ReadBinaryBody(binary, bytes.substr(0, bytes.size() - 6)));
    ASSERT_EQ(binary.GetNumTargets(), 1u);
    EXPECT_EQ(binary.Targets()[0].points.Size(), 1u);
}

TEST_F(BlendShapeTest, HugeCountsFailWithoutRoom) {
    XModel model;
    XBlendShape blend(&model);
    EXPECT_FALSE(VRQTest::ReadBody(blend, "\taffected 0 \n\tenvelope_weight 1\n\tnum_shapes 4000000000\n"));
    // The text gives one point where 4000000000 are announced, so the read must end with the text
    // and not trust the count.
    EXPECT_FALSE(VRQTest::ReadBody(blend, "\taffected 0 \n\tenvelope_weight 1\n\tnum_shapes 1\n\ta 1 1\n"
                                          "\t\tpoints 4000000000\n\t\t1 2 3\n"));
    EXPECT_EQ(blend.GetNumTargets(), 0u);
    std::string bytes = VRQTest::BinaryBodyOf(blend);
    uint32_t huge = 0x20000000;
    // With no targets the body ends in the four-byte target count, so overwriting its last four
    // bytes announces 0x20000000 targets with no data behind them.
    std::memcpy(&bytes[bytes.size() - 4], &huge, 4);
    EXPECT_FALSE(VRQTest::ReadBinaryBody(blend, bytes));
    EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write")) << log.All();
}

TEST_F(BlendShapeTest, NamesThatWouldNotReadBackAreRefused) {
    // Text fields are separated by white space: an empty name would vanish and the others would
    // read back as two words.
    for (const char* name : {"", "two words", "tab\there"}) {
        SCOPED_TRACE(name);
        // Without this, the error logged for an earlier name would satisfy the check for a later
        // one.
        log.messages.clear();
        XModel model;
        auto* blend = NodeCast<XBlendShape>(model.CreateNode(116));
        blend->Targets().PushBack(XBlendShapeTarget());
        blend->Targets()[0].name = name;
        XTextOut out;
        EXPECT_FALSE(blend->WriteChunk(out));
        EXPECT_TRUE(log.Has(kLogError, "is not one word")) << log.All();
    }
}

TEST_F(BlendShapeTest, TargetSizeCountsNameIdWeightAndPoints) {
    XModel model;
    auto* blend = NodeCast<XBlendShape>(model.CreateNode(116));
    uint32_t empty = blend->GetDataSize();
    blend->Targets().PushBack(XBlendShapeTarget());
    blend->Targets()[0].name = "smile";
    blend->Targets()[0].points.Resize(10);
    // Ten points of 12 bytes make 120. The name length (2), id (4), weight (4) and point count (4)
    // add 14, which gives 134, and the five letters of "smile" come on top.
    EXPECT_EQ(blend->GetDataSize(), empty + 134 + 5);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
}

TEST_F(BlendShapeTest, ASaveWithAnUnreadableNameFails) {
    XModel model;
    auto* blend = NodeCast<XBlendShape>(model.CreateNode(116));
    blend->Targets().PushBack(XBlendShapeTarget());
    blend->Targets()[0].name = "two words";
    XTextOut out;
    // A save returns 0 on success, so the refusal by one node must reach the caller of the whole
    // save. After the rename the same model saves into a new output.
    EXPECT_NE(model.SaveAscii(out), 0);
    blend->Targets()[0].name = "one";
    XTextOut again;
    EXPECT_EQ(model.SaveAscii(again), 0) << log.All();
}
