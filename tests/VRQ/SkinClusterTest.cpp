/*
 * Runs XSkinCluster through its text form, its binary form and its editing calls, and checks what
 * its point list holds afterwards. A point is a list of pairs, and a pair's index is a position in
 * the cluster's influence list, not a node id, so a change to that list has to renumber the pairs.
 * Reading text scales a point's weights towards a sum of one, while binary keeps them as stored;
 * tests that need unscaled weights therefore edit Points() after loading. The last tests feed
 * wrong keys and oversized counts, which must make the read fail.
 */
#include <cmath>
#include <cstring>

#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;

// The deformer part is fixed: one affected node, id 2, and envelope weight 1. A caller can pass a
// whole body as influences and leave points empty, as the bad-body test does.
std::string SkinChunk(const std::string& influences, const std::string& points) {
    return "SKIN s\n{\n\tid 1\n\taffected 1 2\n\tenvelope_weight 1\n" + influences + points + "}\n";
}

// The braces give weight first, then index, the reverse of the text form, which writes index then
// weight.
XArray<XSkinWeight> Pairs(std::initializer_list<XSkinWeight> pairs) { return VRQTest::ArrayOf(pairs); }
} // namespace

class SkinClusterTest : public LibraryTest {
protected:
    // The influence ids are fixed at 4 and 9, so pair index 0 means id 4 and index 1 means id 9.
    // The points argument must equal the number of point lines in weights. A failed read is
    // recorded with EXPECT because ASSERT cannot be used in a function that returns a value, so
    // callers check the pointer themselves.
    XSkinCluster* Load(XModel& model, const std::string& weights, int points) {
        std::string text = kHeader + SkinChunk("\tnum_influences 2\n\t\t4 9 \n",
                                               "\tnum_points " + std::to_string(points) + "\n\tweights\n" + weights);
        EXPECT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
        return NodeCast<XSkinCluster>(model.FindNode("s"));
    }
};

TEST_F(SkinClusterTest, TextPointsOutsideTheToleranceAreScaledToOne) {
    XModel model;
    XSkinCluster* skin = Load(model,
                              "\t\t2\t 0 0.2 1 0.3\n"      // sum 0.5: scaled to 0.4, 0.6
                              "\t\t2\t 0 0.5 1 0.499995\n" // inside the tolerance: kept
                              "\t\t0\t\n"                  // no pairs: stays empty
                              "\t\t2\t 0 0 1 0\n"          // sum 0: no factor helps, kept as written
                              "\t\t1\t 1 4\n",             // sum 4: scaled to 1
                              5);
    ASSERT_NE(skin, nullptr);
    const auto& points = skin->Points();
    ASSERT_EQ(points.Size(), 5u);
    // 0.2 / 0.5 = 0.4 and 0.3 / 0.5 = 0.6.
    EXPECT_FLOAT_EQ(points[0][0].weight, 0.4f);
    EXPECT_FLOAT_EQ(points[0][1].weight, 0.6f);
    EXPECT_EQ(points[0][1].influence, 1u);
    // The sum is 0.999995, only 0.000005 short of one. Scaling would have given about 0.4999975,
    // which this exact comparison would catch.
    EXPECT_EQ(points[1][1].weight, 0.499995f);
    EXPECT_TRUE(points[2].Empty());
    EXPECT_EQ(points[3][0].weight, 0.0f);
    EXPECT_EQ(points[3][1].weight, 0.0f);
    EXPECT_EQ(points[4][0].weight, 1.0f);
    EXPECT_EQ(VRQTest::VectorOf(skin->InfluenceIds()), (std::vector<uint32_t>{4, 9}));
    // Nothing written holds inf or nan.
    std::string text = VRQTest::ChunksOf(model);
    // Dividing by the zero sum of the fourth point would have put such words into the written
    // weights.
    for (const char* word : {" inf", " -inf", " nan", " -nan"}) EXPECT_EQ(text.find(word), std::string::npos) << text;
}

TEST_F(SkinClusterTest, BinaryWeightsStayAsStored) {
    XModel model;
    XSkinCluster* skin = Load(model, "\t\t1\t 0 1\n", 1);
    ASSERT_NE(skin, nullptr);
    // The pairs are set directly because reading 0.2 and 0.3 from text would already have scaled
    // them to 0.4 and 0.6.
    skin->Points()[0] = Pairs({{0.2f, 0}, {0.3f, 1}});
    XModel back;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("s.vrq"), back), 0) << log.All();
    auto* read = NodeCast<XSkinCluster>(back.FindNode("s"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Points()[0][0].weight, 0.2f);
    EXPECT_EQ(read->Points()[0][1].weight, 0.3f);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(back));
}

// After the influences: the point count, all pair counts, then all pairs in
// point order, each pair weight then index.
TEST_F(SkinClusterTest, BinaryPayloadHoldsAllCountsBeforeThePairs) {
    XModel model;
    XSkinCluster* skin = Load(model, "\t\t2\t 0 0.25 1 0.75\n\t\t0\t\n\t\t1\t 1 1\n", 3);
    ASSERT_NE(skin, nullptr);
    std::string bytes = VRQTest::BinaryBodyOf(*skin);
    // A plain deformer with the same name, id, affected list and envelope weight. The length of
    // its binary body is the offset at which the cluster's own data begins in bytes.
    XDeformer bare(&model);
    bare.SetName(skin->Name());
    bare.SetId(skin->GetId());
    ASSERT_TRUE(VRQTest::ReadBody(bare, "\taffected 1 2\n\tenvelope_weight 1\n"));
    size_t at = VRQTest::BinaryBodyOf(bare).size();
    // Thirteen members of four bytes, so 52 bytes with no padding, laid out in stream order. It
    // fits only this input: two influences, three points and three pairs.
    struct Payload {
        uint32_t influences, ids[2], points, counts[3];
        float w0;
        uint32_t i0;
        float w1;
        uint32_t i1;
        float w2;
        uint32_t i2;
    } payload;
    // This has to stop the test on a mismatch, since the copy below reads exactly this many bytes
    // past the offset.
    ASSERT_EQ(bytes.size(), at + sizeof payload);
    std::memcpy(&payload, bytes.data() + at, sizeof payload);
    EXPECT_EQ(payload.influences, 2u);
    EXPECT_EQ(payload.ids[1], 9u);
    EXPECT_EQ(payload.points, 3u);
    EXPECT_EQ(payload.counts[0], 2u);
    // The empty point still takes a count, which is what assigns the third pair to the third
    // point.
    EXPECT_EQ(payload.counts[1], 0u);
    EXPECT_EQ(payload.counts[2], 1u);
    EXPECT_EQ(payload.w0, 0.25f);
    EXPECT_EQ(payload.i0, 0u);
    EXPECT_EQ(payload.i1, 1u);
    EXPECT_EQ(payload.w2, 1.0f);
    EXPECT_EQ(payload.i2, 1u);
    EXPECT_EQ(skin->GetDataSize(), bare.GetDataSize() + sizeof payload);
}

TEST_F(SkinClusterTest, TextLinesPairIndexThenWeight) {
    XModel model;
    // Index 3 is past the two influences and must still be written back unchanged. The weights add
    // up to one, so no scaling hides a difference.
    XSkinCluster* skin = Load(model, "\t\t2\t 0 0.25 3 0.75\n\t\t0\n", 2);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(VRQTest::BodyOf(*skin), "\taffected 1 2\n\tenvelope_weight 1\n\tnum_influences 2\n\t\t4 9 \n"
                                      "\tnum_points 2\n\tweights\n\t\t2\t 0 0.25 3 0.75\n\t\t0\t\n");
}

TEST_F(SkinClusterTest, InfluencesRenumberThePairs) {
    XModel model;
    auto* a = NodeCast<XBone>(model.CreateNode(86));
    auto* b = NodeCast<XBone>(model.CreateNode(86));
    auto* c = NodeCast<XBone>(model.CreateNode(86));
    auto* skin = NodeCast<XSkinCluster>(model.CreateNode(119));
    skin->SetInfluences(VRQTest::ArrayOf<XBone*>({a, b}));
    skin->Points().PushBack(Pairs({{0.5f, 0}, {0.5f, 1}}));
    skin->Points().PushBack(Pairs({{1, 7}})); // an index past the influences
    // The null is dropped, so b gets index 0 and a gets index 1. The first point's pairs follow
    // their bones, from 0, 1 to 1, 0, and index 7, which named no influence, becomes 0.
    skin->SetInfluences(VRQTest::ArrayOf<XBone*>({b, nullptr, a}));
    EXPECT_EQ(VRQTest::VectorOf(skin->InfluenceIds()), (std::vector<uint32_t>{b->GetId(), a->GetId()}));
    EXPECT_EQ(skin->Points()[0][0].influence, 1u);
    EXPECT_EQ(skin->Points()[0][1].influence, 0u);
    EXPECT_EQ(skin->Points()[1][0].influence, 0u);
    skin->SetInfluences(VRQTest::ArrayOf<XBone*>({c}));
    // Neither a nor b is in the new list, so both pairs fall back to index 0.
    EXPECT_EQ(skin->Points()[0][0].influence, 0u);
    EXPECT_EQ(skin->Points()[0][1].influence, 0u);

    // The death of an influence renumbers the pairs the same way.
    skin->SetInfluences(VRQTest::ArrayOf<XBone*>({a, b, c}));
    // Set after the influences, because SetInfluences would renumber pairs already there. Removing
    // b then leaves a at 0, drops b's pair to 0 and moves c's from 2 to 1.
    skin->Points()[0] = Pairs({{0.25f, 0}, {0.25f, 1}, {0.5f, 2}});
    skin->AddAffected(model.CreateNode(28));
    EXPECT_TRUE(skin->NodeDeath(b->GetId()));
    EXPECT_EQ(VRQTest::VectorOf(skin->InfluenceIds()), (std::vector<uint32_t>{a->GetId(), c->GetId()}));
    EXPECT_EQ(skin->Points()[0][0].influence, 0u);
    EXPECT_EQ(skin->Points()[0][1].influence, 0u);
    EXPECT_EQ(skin->Points()[0][2].influence, 1u);

    XArray<XBone*> bones;
    skin->GetInfluences(bones);
    EXPECT_EQ(VRQTest::VectorOf(bones), (std::vector<XBone*>{a, c}));
    model.CreateNode(28);
    ASSERT_TRUE(VRQTest::ReadBody(*skin, "\taffected 0 \n\tenvelope_weight 1\n\tnum_influences 3\n\t\t" +
                                             std::to_string(a->GetId()) + " 9999 " + std::to_string(c->GetId()) +
                                             " \n\tnum_points 0\n\tweights\n"));
    skin->GetInfluences(bones); // ids that name no bone are skipped
    // The array still held two bones from the earlier call, so this also shows that GetInfluences
    // replaces the contents instead of appending.
    EXPECT_EQ(VRQTest::VectorOf(bones), (std::vector<XBone*>{a, c}));
}

TEST_F(SkinClusterTest, SetAffectedTakesThePointCountOnce) {
    XModel model;
    auto* mesh = NodeCast<XGeometry>(model.CreateNode(28));
    mesh->GetPoints().Resize(8);
    auto* skin = NodeCast<XSkinCluster>(model.CreateNode(119));
    EXPECT_EQ(skin->GetAffected(), nullptr);
    EXPECT_FALSE(skin->SetAffected(nullptr));
    EXPECT_TRUE(skin->SetAffected(mesh));
    EXPECT_EQ(skin->GetNumPoints(), 8u);
    EXPECT_EQ(skin->GetAffected(), mesh);
    EXPECT_EQ(skin->GetAffected(0u), mesh);
    // The refused repeat must leave the affected count at one, and so must the null passed
    // earlier.
    EXPECT_FALSE(skin->SetAffected(mesh));
    EXPECT_EQ(log.Count(kLogWarning, "XSkinCluster::SetAffected: adding geometry that is already affected"), 1)
        << log.All();
    EXPECT_EQ(skin->GetNumAffected(), 1u);
}

TEST_F(SkinClusterTest, BadBodiesFailCleanly) {
    struct Case {
        std::string body;
        const char* error; // null: the read fails without a key message
    };
    // The first three misspell a key. The next three announce 4000000000 influences, points or
    // pairs, a number that still fits in 32 bits, so parsing it is not what fails. The last
    // promises two pairs but ends after the second pair's index.
    const Case cases[] = {
        {"\tnum_influence 0\n\t\t\n\tnum_points 0\n\tweights\n",
         "Expected num_influences got num_influence [SkinCluster:"},
        {"\tnum_influences 1\n\t\t4 \n\tpoints 0\n\tweights\n", "Expected num_points got points [SkinCluster:"},
        {"\tnum_influences 0\n\t\t\n\tnum_points 1\n\tweight\n", "Expected weights got weight [SkinCluster:"},
        {"\tnum_influences 4000000000\n", nullptr},
        {"\tnum_influences 0\n\t\t\n\tnum_points 4000000000\n\tweights\n", nullptr},
        {"\tnum_influences 0\n\t\t\n\tnum_points 1\n\tweights\n\t\t4000000000\t 0 1\n", nullptr},
        {"\tnum_influences 0\n\t\t\n\tnum_points 1\n\tweights\n\t\t2\t 0 0.5 1\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Without this, a message from an earlier case could satisfy the check for this one.
        log.messages.clear();
        XModel model;
        EXPECT_EQ(VRQTest::ReadText(model, kHeader + SkinChunk(c.body, "")), 4);
        if (c.error) {
            EXPECT_TRUE(log.Has(kLogError, c.error)) << log.All();
        }
    }
}

// Counts a binary body announces are checked against the bytes there are
// before anything is sized from them.
TEST_F(SkinClusterTest, BinaryCountsBeyondTheBytesFail) {
    XModel model;
    XSkinCluster* skin = Load(model, "\t\t1\t 0 1\n", 1);
    ASSERT_NE(skin, nullptr);
    // The loaded body ends in one point with one pair: 4 bytes of point count, 4 of pair count and
    // 8 of pair, hence the offsets 16 and 12 from the end.
    std::string bytes = VRQTest::BinaryBodyOf(*skin);
    // The last 16 bytes: point count, one pair count, one pair.
    size_t points = bytes.size() - 16, counts = bytes.size() - 12;
    for (size_t at : {points, counts}) {
        SCOPED_TRACE(at);
        std::string bad = bytes;
        // At 4 bytes per count or 8 per pair this is 2^32 or 2^33 bytes. Both totals wrap to 0 in
        // 32 bits, so a size check done in 32-bit arithmetic would let them through.
        uint32_t huge = 0x40000000;
        std::memcpy(&bad[at], &huge, 4);
        log.messages.clear();
        XSkinCluster fresh(&model);
        EXPECT_FALSE(VRQTest::ReadBinaryBody(fresh, bad));
        EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write")) << log.All();
        // The failed read must not leave the cluster sized to the announced count.
        EXPECT_EQ(fresh.GetNumPoints(), 0u);
    }
}
