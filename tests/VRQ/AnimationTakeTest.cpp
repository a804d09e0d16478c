// Animation takes: the take, node and attribute blocks and their key streams in
// both file forms, attribute names resolved on the animated nodes, the text the
// exporter writes, and damaged input in either form.
#include <cmath>
#include <limits>
#include <memory>

#include "TestSupport.h"

using namespace VRQ;
using VRQTest::BytesOfF32;
using VRQTest::BytesOfString;
using VRQTest::BytesOfU32;
using VRQTest::BytesOfU32s;
using VRQTest::kHeader;
using VRQTest::LibraryTest;

namespace {

const std::string kLambertBody =
    "\thw_shader 0\n\tcolour 0.65 0.65 0.65 1 input 0\n\tambient_colour 0.2 0.2 0.2 1 input 0\n"
    "\tincandescence 0 0 0 1 input 0\n\ttransparency 0 0 0 1 input 0\n\tbump_map 0\n\tenv_map 0\n";

// A bone b (id 1) and a material m (id 2) for takes to animate.
std::string AnimatedScene() {
    return VRQTest::TransformChunk("BONE", "b", 1, "") + "LAMBERT m\n{\n\tid 2\n" + kLambertBody + "}\n";
}

// The id is fixed at 9, clear of the bone's 1, the material's 2 and the 3 that some tests give a
// locator.
std::string TakeChunk(const std::string& name, const std::string& body) {
    return "ANIMATION_TAKE " + name + "\n{\n\tid 9\n" + body + "}\n";
}

// The end time is passed as text so that a test can put 10.2 in the file digit for digit. The
// counts are written as given and do not depend on the nodes that follow, which lets a test make
// them disagree.
std::string TakeHead(int nodes, const std::string& end = "1", int events = 0) {
    return "\tstart_time 0\n\tend_time " + end + "\n\tfps 24\n\tcurrent_time 0\n\tnum_animated_nodes " +
           std::to_string(nodes) + "\n\tnum_event_tracks " + std::to_string(events) + "\n";
}

// attrs is the count written, whatever number of ATTR blocks body holds. user fills only the
// second count line; no block in the text goes with it.
std::string AnimNode(int id, int attrs, const std::string& body, int user = 0) {
    return "\tANIM_NODE " + std::to_string(id) + "\n\t{\n\t\tnum_animated_attrs " + std::to_string(attrs) +
           "\n\t\tnum_animated_attrs_user " + std::to_string(user) + "\n" + body + "\t}\n";
}

std::string Attr(const std::string& name, int streams, int elements, const std::string& body) {
    return "\t\tATTR " + name + "\n\t\t{\n\t\t\tnum_streams " + std::to_string(streams) +
           "\n\t\t\telements_per_sample " + std::to_string(elements) + "\n" + body + "\t\t}\n";
}

// The writer puts a blank after each number, so text that is compared with its output passes "1 "
// here; text that is only read may leave the last blank out.
std::string Pose(const std::string& line) { return "\t\t\tPOSE_KEY\n\t\t\t{\n\t\t\t\t" + line + "\n\t\t\t}\n"; }

// In the written form each sample begins with its own line break, so lines starts with one and an
// empty line follows the opening brace.
std::string Sampled(const std::string& lines) { return "\t\t\tSAMPLED_KEYS\n\t\t\t{\n" + lines + "\n\t\t\t}\n"; }

std::string CurveStream(int curves, const std::string& body) {
    return "\t\t\tFCURVE_STREAM\n\t\t\t{\n\t\t\t\tnum_fcurves " + std::to_string(curves) + "\n" + body + "\t\t\t}\n";
}

// In the written form each key starts with a line break, so keyLines brings its own; a curve with
// no keys passes an empty string. The blank after ANIM_CURVE is part of the expected text.
std::string Curve(const std::string& interpolation, int keys, const std::string& pre, const std::string& post,
                  int component, int index, const std::string& keyLines) {
    return "\t\t\t\tANIM_CURVE \n\t\t\t\t{\n\t\t\t\t\tinterpolation " + interpolation + "\n\t\t\t\t\tnum_keys " +
           std::to_string(keys) + "\n\t\t\t\t\tpre_infinity " + pre + "\n\t\t\t\t\tpost_infinity " + post +
           "\n\t\t\t\t\tcomponent " + std::to_string(component) + "\n\t\t\t\t\tindex " + std::to_string(index) +
           keyLines + "\n\t\t\t\t}\n";
}

// A take over both nodes with every stream kind, as the library writes it.
std::string FullTake() {
    // The curves differ in key width and count: two LINEAR keys of two floats make 4, two
    // BEZIER_2D keys of six make 12, and the last curve has none. SizesFollowTheRecords counts on
    // these 16 floats.
    std::string curves =
        Curve("LINEAR", 2, "kInfinityConstant", "kInfinityLinear", 0, -1, "\n\t\t\t\t\t\t0 1 \n\t\t\t\t\t\t1 2 ") +
        Curve("BEZIER_2D", 2, "kInfinityOscillate", "kInfinityCycle", 1, 3,
              "\n\t\t\t\t\t\t0 1 -0.5 0.25 0.5 0.75 \n\t\t\t\t\t\t1 2 0.5 1.5 1.5 2.5 ") +
        Curve("LINEAR", 0, "kInfinityCycleWithOffset", "kInfinityConstant", 2, -1, "");
    std::string bone = Attr("visible", 1, 1, Pose("1 ")) +
                       Attr("translate", 2, 3, Pose("1 2.5 -3 ") + Sampled("\n\t\t\t\t1 2 3 \n\t\t\t\t4 5 6 ")) +
                       Attr("rotation", 2, 4, Pose("0 0 0.707107 0.707107 ") + CurveStream(3, curves)) +
                       Attr("local", 1, 16, Pose("1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1 "));
    std::string material = Attr("diffuse", 1, 4, Pose("0.5 0.25 0.125 1 "));
    return TakeChunk("t", TakeHead(2) + AnimNode(1, 4, bone) + AnimNode(2, 1, material, 2));
}

XAnimationTake* TakeOf(XModel& model, const std::string& name = "t") {
    return NodeCast<XAnimationTake>(model.FindNode(name));
}

// The binary body of take t (id 9) holding one node 1 with one attribute of the
// given property id and elements per sample, and these stream bytes.
std::string BinaryTake(uint32_t streams, uint32_t elements, const std::string& streamBytes) {
    // The eight words are the node count, event track count, node id, attribute count, user
    // attribute count, property id, elements per sample and stream count. The property id stays 3,
    // and later tests patch counts at offsets worked out from this order.
    return BytesOfString("t") + BytesOfU32(9) + BytesOfF32(0) + BytesOfF32(1) + BytesOfF32(24) + BytesOfF32(0) +
           BytesOfU32s({1, 0, 1, 1, 0, 3, elements, streams}) + streamBytes;
}

// A binary curve record: interpolation, infinities, component, index, then key floats.
std::string BinaryCurve(uint32_t interpolation, uint32_t post, const std::vector<float>& keys) {
    // Six words, 24 bytes, come before the keys: the first infinity is fixed at 0, component and
    // index at -1, and the last word counts floats, not keys. Two linear keys give a count of 4.
    std::string bytes = BytesOfU32s({interpolation, 0, post}) + BytesOfU32(static_cast<uint32_t>(-1)) +
                        BytesOfU32(static_cast<uint32_t>(-1)) + BytesOfU32(static_cast<uint32_t>(keys.size()));
    for (float k : keys) bytes += BytesOfF32(k);
    return bytes;
}

} // namespace

class AnimationTakeTest : public LibraryTest {
protected:
    // Loads the animated scene with a take chunk; the load result.
    int Load(XModel& model, const std::string& take) { return VRQTest::ReadText(model, kHeader + AnimatedScene() + take); }

    // The model's take read back from its binary body bytes.
    bool ReadBinaryTake(XModel& model, const std::string& bytes) {
        EXPECT_EQ(Load(model, ""), 0) << log.All();
        XAnimationTake* take = new XAnimationTake(&model);
        bool read = VRQTest::ReadBinaryBody(*take, bytes);
        // The take is kept even when the read failed, and the next call destroys it, so pointers
        // into it are good only until then.
        m_binaryTake.reset(take);
        return read;
    }
    std::unique_ptr<XAnimationTake> m_binaryTake;
};

TEST_F(AnimationTakeTest, EveryStreamKindRoundTripsInBothForms) {
    XModel scene, model, back;
    // The scene loaded without a take supplies the expected text of the bone and the material, so
    // only the take's text is spelled out.
    ASSERT_EQ(Load(scene, ""), 0) << log.All();
    EXPECT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + AnimatedScene() + FullTake(),
                                               VRQTest::ChunksOf(scene) + FullTake(), TempPath("take.vrq"), back))
        << log.All();

    XAnimationTake* take = TakeOf(model);
    ASSERT_NE(take, nullptr);
    ASSERT_EQ(take->Nodes().Size(), 2u);
    const XAnimNode& bone = *take->Nodes()[0];
    ASSERT_EQ(bone.Attributes().Size(), 4u);
    // The types follow the order of FullTake(): visible, translate, rotation, local. Width alone
    // does not settle them, as rotation and diffuse both have four floats but come out as
    // quaternion and colour.
    const uint32_t types[] = {kAnimFloat, kAnimVector, kAnimQuaternion, kAnimMatrix};
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(bone.Attributes()[i]->GetElementType(), types[i]) << i;
    const XAnimNode& material = *take->Nodes()[1];
    EXPECT_EQ(material.Attributes()[0]->GetElementType(), uint32_t(kAnimColour));
    EXPECT_EQ(material.GetUserAttributeCount(), 2u);
    // The sampled stream of two samples of three sets the take's samples.
    EXPECT_EQ(take->GetSamples(), 2);

    const auto* curves = dynamic_cast<XFCurveStream*>(bone.Attributes()[2]->Streams()[1]);
    ASSERT_NE(curves, nullptr);
    ASSERT_EQ(curves->Curves().Size(), 3u);
    const XFCurve& bezier = *curves->Curves()[1];
    EXPECT_EQ(bezier.interpolation, uint32_t(kInterpBezier2D));
    EXPECT_EQ(bezier.floatsPerKey, 6u);
    EXPECT_EQ(bezier.keyCount, 2u);
    EXPECT_EQ(bezier.component, 1);
    EXPECT_EQ(bezier.index, 3);
    EXPECT_EQ(bezier.preInfinity, uint32_t(kInfinityOscillate));
    EXPECT_EQ(curves->Curves()[2]->preInfinity, uint32_t(kInfinityCycleWithOffset));

    // Binary attributes keep their stream's element types but not their own.
    XAnimationTake* read = TakeOf(back);
    ASSERT_NE(read, nullptr);
    const XAnimAttr& local = *read->Nodes()[0]->Attributes()[3];
    // The attribute reports float although its stream is a matrix of 16 floats; code that needs
    // the layout after a binary load must ask the stream.
    EXPECT_EQ(local.GetElementType(), uint32_t(kAnimFloat));
    EXPECT_EQ(local.Streams()[0]->GetElementType(), uint32_t(kAnimMatrix));
    EXPECT_EQ(read->GetSamples(), 2);
}

// A take's size is 24 bytes of words after the common part, 12 per node and
// attribute, and each stream's own.
TEST_F(AnimationTakeTest, SizesFollowTheRecords) {
    XModel model;
    ASSERT_EQ(Load(model, TakeChunk("t", TakeHead(0))), 0) << log.All();
    XAnimationTake* take = TakeOf(model);
    ASSERT_NE(take, nullptr);
    // A plain node of the same name measures the common part, so the test stays right if that part
    // changes. The extra 24 bytes are four floats of times and rate and two counts.
    XBase bare(&model);
    bare.SetName("t");
    EXPECT_EQ(VRQTest::BinaryBodyOf(*take).size(), VRQTest::BinaryBodyOf(bare).size() + 24);
    EXPECT_EQ(take->GetDataSize(), bare.GetDataSize() + 24);

    XModel full;
    ASSERT_EQ(Load(full, FullTake()), 0) << log.All();
    take = TakeOf(full);
    uint64_t expected = bare.GetDataSize() + 24;
    // Twelve bytes are three words: node id and two counts for a node; property id, width and
    // stream count for an attribute.
    for (XAnimNode* node : take->Nodes()) {
        expected += 12;
        for (XAnimAttr* attribute : node->Attributes()) {
            expected += 12;
            for (XAnimStream* stream : attribute->Streams()) expected += stream->GetDataSize();
        }
    }
    EXPECT_EQ(take->GetDataSize(), expected);
    EXPECT_EQ(VRQTest::BinaryBodyOf(*take).size() + 8, expected);
    // Stream sizes: the pose of a vector, two samples of three, and three curves of 4, 12 and 0 key floats.
    const XAnimAttr& translate = *take->Nodes()[0]->Attributes()[1];
    // A stream starts with 8 bytes, its kind and element type. A pose adds just its floats, 3 x 4
    // = 12; sampled keys add a count of 4 bytes and then 6 x 4 = 24.
    EXPECT_EQ(translate.Streams()[0]->GetDataSize(), 8u + 12);
    EXPECT_EQ(translate.Streams()[1]->GetDataSize(), 8u + 4 + 24);
    // This is 8 + 4 for the curve count, 3 x 24 for the fixed words of the curves and 16 key
    // floats of 4 bytes: 84 + 64 = 148.
    EXPECT_EQ(take->Nodes()[0]->Attributes()[2]->Streams()[1]->GetDataSize(), 8u + 4 + 3 * 24 + 4 * 16);
}

TEST_F(AnimationTakeTest, SamplesFollowTheRange) {
    // The length of the range is rounded up and one is added for the sample at the start: 10.2
    // gives 11 + 1 = 12, and 1.5 to 4 gives 3 + 1 = 4. NaN has to give 0 and huge ranges the
    // limits of int32_t, since converting such floats straight to an integer is undefined in C++.
    struct Case {
        float start, end;
        int32_t samples;
    } const cases[] = {
        {0, 10, 11},
        {0, 10.2f, 12},
        {1.5f, 4, 4},
        {0, -1, 0},
        {0, std::numeric_limits<float>::quiet_NaN(), 0},
        {0, 1e30f, INT32_MAX},
        {0, -1e30f, INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XAnimationTake::SamplesBetween(c.start, c.end), c.samples) << c.start << " " << c.end;
    XModel model;
    ASSERT_EQ(Load(model, TakeChunk("t", TakeHead(0, "10.2"))), 0) << log.All();
    // With no sampled stream to go by, the loaded take gets its sample count from its own times.
    EXPECT_EQ(TakeOf(model)->GetSamples(), 12);
}

// The count of 3 is accepted with no track blocks behind it, and the take is written with a count
// of 0, so its text no longer matches its input.
TEST_F(AnimationTakeTest, EventTracksAreReadAndWrittenAsNone) {
    XModel model;
    ASSERT_EQ(Load(model, TakeChunk("t", TakeHead(0, "1", 3))), 0) << log.All();
    EXPECT_NE(VRQTest::ChunksOf(model).find(TakeChunk("t", TakeHead(0))), std::string::npos);
}

TEST_F(AnimationTakeTest, QuotesAndSlashesLeaveTheName) {
    XModel model;
    ASSERT_EQ(Load(model, TakeChunk("\"my/ta\\ke\"", TakeHead(0))), 0) << log.All();
    EXPECT_NE(TakeOf(model, "mytake"), nullptr);
}

// A name that is neither a property nor an extra attribute loads and writes
// back in text; a binary file can carry no name for it, so the text written
// from binary leaves it out and counts only what it writes.
TEST_F(AnimationTakeTest, UnknownAttributeKeepsItsNameInText) {
    XModel model, back;
    std::string take = TakeChunk("t", TakeHead(1) + AnimNode(1, 2, Attr("wobble", 1, 1, Pose("2 ")) +
                                                                     Attr("visible", 1, 1, Pose("1 "))));
    ASSERT_EQ(Load(model, take), 0) << log.All();
    const XAnimAttr& wobble = *TakeOf(model)->Nodes()[0]->Attributes()[0];
    // Property id 0 with no extra attribute is how an unresolved name looks. The element type is
    // still set, and the pose is read and written as usual.
    EXPECT_EQ(wobble.GetPropertyId(), 0u);
    EXPECT_EQ(wobble.GetElementType(), uint32_t(kAnimFloat));
    EXPECT_EQ(wobble.GetExtraAttribute(), nullptr);
    EXPECT_NE(VRQTest::ChunksOf(model).find(take), std::string::npos);

    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("t.vrq"), back), 0) << log.All();
    EXPECT_TRUE(VRQTest::SizesMatchBytes(back));
    std::string written = VRQTest::ChunksOf(back);
    // The node's attribute count drops from 2 to 1 along with the block; a count left at 2 would
    // make the reader expect an ATTR that isn't there.
    EXPECT_NE(written.find(TakeChunk("t", TakeHead(1) + AnimNode(1, 1, Attr("visible", 1, 1, Pose("1 "))))),
              std::string::npos)
        << written;
    EXPECT_TRUE(log.Has(kLogWarning, "has no name")) << log.All();
}

// Names are resolved once every node is read: a take may come before its nodes, and the track
// of a node the scene lacks (or whose attribute its values do not fit) is dropped and said.
TEST_F(AnimationTakeTest, NamesAreResolvedAfterTheLoadAndTracksOfMissingNodesDropped) {
    const std::string translate = AnimNode(1, 1, Attr("translate", 1, 3, Pose("1 2 3")));
    XModel inOrder;
    ASSERT_EQ(Load(inOrder, TakeChunk("t", TakeHead(1) + translate)), 0) << log.All();
    XModel takeFirst;
    // Here the take chunk comes before the scene that holds its node, so resolving names while
    // reading would find nothing.
    ASSERT_EQ(VRQTest::ReadText(takeFirst, kHeader + TakeChunk("t", TakeHead(1) + translate) + AnimatedScene()), 0)
        << log.All();
    EXPECT_TRUE(log.messages.empty()) << log.All();
    EXPECT_EQ(VRQTest::AsciiOf(takeFirst), VRQTest::AsciiOf(inOrder));
    ASSERT_EQ(TakeOf(takeFirst)->Nodes().Size(), 1u);
    EXPECT_EQ(TakeOf(takeFirst)->Nodes()[0]->Attributes()[0]->GetElementType(), uint32_t(kAnimVector));

    // Node 7 is not in the scene, so its track goes and node 1 stays: one node kept. In the second
    // case translate takes three floats but the file gives one; with its only track gone the node
    // record goes too, leaving none.
    struct Case {
        const char* what;
        std::string text;
        const char* warning;
        uint32_t nodesKept;
    } cases[] = {
        {"missing node", kHeader + AnimatedScene() + TakeChunk("t", TakeHead(2) + translate +
                                                                      AnimNode(7, 1, Attr("visible", 1, 1, Pose("1 ")))),
         "Animation take \"t\": the track of node 7, attribute \"visible\", is dropped: the scene has no node of that id",
         1},
        {"values of another width",
         kHeader + TakeChunk("t", TakeHead(1) + AnimNode(1, 1, Attr("translate", 1, 1, Pose("1 ")))) + AnimatedScene(),
         "Animation take \"t\": the track of node 1, attribute \"translate\", is dropped: its values do not fit", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.messages.clear();
        XModel model;
        ASSERT_EQ(VRQTest::ReadText(model, c.text), 0) << log.All();
        EXPECT_TRUE(log.Has(kLogWarning, c.warning)) << log.All();
        ASSERT_EQ(TakeOf(model)->Nodes().Size(), c.nodesKept);
        if (c.nodesKept) {
            EXPECT_EQ(TakeOf(model)->Nodes()[0]->GetNodeId(), 1u);
        }
        // What remains after the drop must be a readable file, with counts that match the blocks
        // left.
        XModel back;
        EXPECT_EQ(VRQTest::ReadText(back, VRQTest::AsciiOf(model)), 0) << log.All();
    }
}

TEST_F(AnimationTakeTest, DeletingAnAnimatedNodeDropsItsRecord) {
    XModel model;
    ASSERT_EQ(Load(model, FullTake()), 0) << log.All();
    XAnimationTake* take = TakeOf(model);
    // No record animates id 5, so nothing is dropped and the call still succeeds.
    EXPECT_TRUE(take->NodeDeath(5));
    EXPECT_EQ(take->Nodes().Size(), 2u);
    EXPECT_TRUE(take->NodeDeath(1));
    ASSERT_EQ(take->Nodes().Size(), 1u);
    EXPECT_EQ(take->Nodes()[0]->GetNodeId(), 2u);
}

TEST_F(AnimationTakeTest, CopyTakesTheTimesOnly) {
    XModel model;
    ASSERT_EQ(Load(model, FullTake()), 0) << log.All();
    XAnimationTake copy(&model);
    // The source has two samples from its sampled keys; the copy gets neither nodes nor samples,
    // though its times match.
    copy.DoCopy(TakeOf(model));
    EXPECT_EQ(copy.GetEndTime(), 1.0f);
    EXPECT_EQ(copy.GetFps(), 24.0f);
    EXPECT_EQ(copy.Nodes().Size(), 0u);
    EXPECT_EQ(copy.GetSamples(), 0);
    XBase other(&model);
    // A source that is not a take has no times to give, and the copy's own stay as they were.
    copy.DoCopy(&other);
    EXPECT_EQ(copy.GetFps(), 24.0f);
}

TEST_F(AnimationTakeTest, PoseKeysStartFromTheirShape) {
    XPoseKey matrix(nullptr, nullptr, kAnimMatrix);
    ASSERT_EQ(matrix.Value().Size(), 16u);
    // A matrix starts as the identity: the diagonal of a 4 x 4 array is at 0, 5, 10 and 15, the
    // multiples of 5.
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(matrix.Value()[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
    // A float array over no array still holds the one float both forms carry.
    XPoseKey array(nullptr, nullptr, kAnimFloatArray);
    EXPECT_EQ(array.GetArrayCount(), 0u);
    EXPECT_EQ(array.Value().Size(), 1u);
    EXPECT_EQ(array.GetDataSize(), 12u);
    // DoData() moves only the float. The 8 bytes of kind and element type are part of the 12 in
    // GetDataSize() but are written outside this call.
    EXPECT_EQ(VRQTest::BytesWrittenBy([&](XFileIO& io) { return array.DoData(io); }).size(), 4u);
    XTextOut text;
    EXPECT_TRUE(array.WriteChunk(text));
    EXPECT_EQ(text.Text(), Pose("0 "));

    // A vector array has no float layout: an empty value line, and no binary form.
    XPoseKey vectors(nullptr, nullptr, kAnimVectorArray);
    XTextOut empty;
    EXPECT_TRUE(vectors.WriteChunk(empty));
    EXPECT_EQ(empty.Text(), Pose(""));
    EXPECT_EQ(VRQTest::BytesWrittenBy([&](XFileIO& io) { return vectors.DoData(io); }), "");
}

TEST_F(AnimationTakeTest, CurveNamesAreMatchedExactly) {
    XModel model;
    // Two names differ from the known ones by case alone. They are not refused: the interpolation
    // becomes step, with two floats per key, and the infinity becomes constant. The key lines must
    // hold 2 x 2 floats to suit that, not the 12 of a Bezier curve.
    std::string curve = Curve("bezier_2d", 2, "kinfinitylinear", "kInfinityCycle", 0, -1, "\n\t\t\t\t\t\t0 1 \n\t\t\t\t\t\t2 3 ");
    ASSERT_EQ(Load(model, TakeChunk("t", TakeHead(1) + AnimNode(1, 1, Attr("visible", 1, 1, CurveStream(1, curve))))), 0)
        << log.All();
    const auto* stream = dynamic_cast<XFCurveStream*>(TakeOf(model)->Nodes()[0]->Attributes()[0]->Streams()[0]);
    ASSERT_NE(stream, nullptr);
    const XFCurve& read = *stream->Curves()[0];
    EXPECT_EQ(read.interpolation, uint32_t(kInterpStep));
    EXPECT_EQ(read.floatsPerKey, 2u);
    EXPECT_EQ(VRQTest::VectorOf(read.keys), (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(read.preInfinity, uint32_t(kInfinityConstant));
    EXPECT_EQ(read.postInfinity, uint32_t(kInfinityCycle));
}

TEST_F(AnimationTakeTest, EmptyCurveStreamIsOneCount) {
    XModel model;
    ASSERT_EQ(Load(model, TakeChunk("t", TakeHead(1) + AnimNode(1, 1, Attr("visible", 1, 1, CurveStream(0, ""))))), 0)
        << log.All();
    XAnimStream& stream = *TakeOf(model)->Nodes()[0]->Attributes()[0]->Streams()[0];
    EXPECT_EQ(stream.GetDataSize(), 12u);
    EXPECT_EQ(VRQTest::BytesWrittenBy([&](XFileIO& io) { return stream.DoData(io); }), BytesOfU32(0));
}

// Mismatched keys name the key, the word read and the describing source.
TEST_F(AnimationTakeTest, MismatchesNameTheirSource) {
    XModel model;
    EXPECT_NE(Load(model, TakeChunk("t", "\tstart_tim 0\n")), 0);
    EXPECT_TRUE(log.Has(kLogError, "Expected start_time got start_tim [AnimationTake:")) << log.All();
    std::string curve = Curve("LINEAR", 0, "kInfinityConstant", "kInfinityConstant", 0, -1, "");
    // Both words have eight letters, so just the key is damaged. The bracketed source in the
    // message names the FCurveStream and not the take, as the mismatch lies inside the stream.
    curve.replace(curve.find("num_keys"), 8, "num_kays");
    EXPECT_NE(Load(model, TakeChunk("t", TakeHead(1) + AnimNode(1, 1, Attr("visible", 1, 1, CurveStream(1, curve))))), 0);
    EXPECT_TRUE(log.Has(kLogError, "Expected num_keys got num_kays [FCurveStream:")) << log.All();
}

// ---- damaged text ----

TEST_F(AnimationTakeTest, SampledKeysHoldOnlyWholeSamplesOfNumbers) {
    // With 3 elements, the row 4 5 is only part of a sample. With 0 elements no number of samples
    // could account for the three values, so that case must fail as well.
    struct Case {
        const char* what;
        int elements;
        std::string keys;
    } const cases[] = {
        {"a word among the numbers", 3, "\n\t\t\t\t1 2 x \n\t\t\t\t4 5 6 "},
        {"a part sample", 3, "\n\t\t\t\t1 2 3 \n\t\t\t\t4 5 "},
        {"no floats per sample", 0, "\n\t\t\t\t1 2 3 "},
    };
    for (const Case& c : cases) {
        XModel model;
        EXPECT_NE(Load(model, TakeChunk("t", TakeHead(1) + AnimNode(1, 1, Attr("translate", 1, c.elements,
                                                                                 Sampled(c.keys))))),
                  0)
            << c.what;
    }
    // The keys are the numbers read, however many samples the range gives.
    XModel model;
    // A range of 0 to 100 would give 101 samples, but the single row read decides: three keys and
    // one sample.
    ASSERT_EQ(Load(model, TakeChunk("t", TakeHead(1, "100") +
                                             AnimNode(1, 1, Attr("translate", 1, 3, Sampled("\n\t\t\t\t1 2 3 "))))),
              0)
        << log.All();
    const auto* keys = dynamic_cast<XSampledKeys*>(TakeOf(model)->Nodes()[0]->Attributes()[0]->Streams()[0]);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(VRQTest::VectorOf(keys->Keys()), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(TakeOf(model)->GetSamples(), 1);
}

// Counts larger than the text holds fail on the first missing item, without
// room reserved for them.
TEST_F(AnimationTakeTest, TextCountsBeyondTheTextFail) {
    // replace() works on a temporary and takes its position from a second, identical string. It
    // finds "attrs 0" in num_animated_attrs, since the user line reads attrs_user. A billion
    // Bezier keys of six floats would be 6,000,000,000 floats, more than 32 bits can count.
    const std::string bodies[] = {
        TakeHead(0).replace(TakeHead(0).find("nodes 0"), 7, "nodes 4000000000"),
        TakeHead(1) + AnimNode(1, 0, "").replace(AnimNode(1, 0, "").find("attrs 0"), 7, "attrs 4000000000"),
        TakeHead(1) + AnimNode(1, 1, Attr("visible", 2000000000, 1, Pose("1 "))),
        TakeHead(1) + AnimNode(1, 1, Attr("visible", 1, 1, CurveStream(2000000000, ""))),
        TakeHead(1) + AnimNode(1, 1, Attr("visible", 1, 1, CurveStream(1, Curve("BEZIER_2D", 1000000000,
                                                                                "kInfinityConstant",
                                                                                "kInfinityConstant", 0, -1, "0 1"))))};
    for (const std::string& body : bodies) {
        XModel model;
        EXPECT_NE(Load(model, TakeChunk("t", body)), 0) << body;
    }
}

// ---- damaged binary ----

TEST_F(AnimationTakeTest, BinaryCountsAreCheckedAgainstTheBytes) {
    XModel model;
    // A pose in binary is its kind, its element type and its floats with no count. The undamaged
    // body is read first to show that the layout itself is accepted.
    std::string pose = BytesOfU32s({kAnimPoseKey, kAnimFloat}) + BytesOfF32(1);
    ASSERT_TRUE(ReadBinaryTake(model, BinaryTake(1, 1, pose)));
    EXPECT_EQ(m_binaryTake->Nodes()[0]->Attributes()[0]->Streams()[0]->GetElementType(), uint32_t(kAnimFloat));

    std::string body = BinaryTake(1, 1, pose);
    // Name 2 + 1, id 4 and four floats put the node count at 23. Past the two counts and the node
    // id, the attribute count is at 35, and the stream count, four words on, at 51.
    const size_t nodeCount = 2 + 1 + 4 + 16, attrCount = nodeCount + 8 + 4, streamCount = attrCount + 16;
    for (size_t at : {nodeCount, attrCount, streamCount}) {
        std::string damaged = body;
        damaged.replace(at, 4, BytesOfU32(0x10000000));
        log.messages.clear();
        EXPECT_FALSE(ReadBinaryTake(model, damaged)) << at;
        EXPECT_TRUE(log.Has(kLogError, "expected to read/write")) << log.All();
    }
    // A stream kind that is none of the three, and a pose of vector arrays.
    EXPECT_FALSE(ReadBinaryTake(model, BinaryTake(1, 1, BytesOfU32s({3, kAnimFloat}) + BytesOfF32(1))));
    EXPECT_FALSE(ReadBinaryTake(model, BinaryTake(1, 1, BytesOfU32s({kAnimPoseKey, kAnimVectorArray}) + BytesOfF32(1))));
}

TEST_F(AnimationTakeTest, BinarySampledKeysHoldWholeSamples) {
    XModel model;
    // The six floats are 24 zero bytes. At three per sample they make two samples; four per sample
    // leaves a remainder and zero per sample gives no size to divide by, so both are refused.
    std::string six = BytesOfU32s({kAnimSampledKeys, kAnimVector, 6}) + std::string(24, '\0');
    ASSERT_TRUE(ReadBinaryTake(model, BinaryTake(1, 3, six)));
    EXPECT_EQ(m_binaryTake->GetSamples(), 2);
    EXPECT_FALSE(ReadBinaryTake(model, BinaryTake(1, 4, six)));
    EXPECT_FALSE(ReadBinaryTake(model, BinaryTake(1, 0, six)));
}

TEST_F(AnimationTakeTest, BinaryCurvesNeedAKindAndWholeKeys) {
    XModel model;
    auto stream = [](const std::string& curve) { return BytesOfU32s({kAnimFCurveStream, kAnimFloat, 1}) + curve; };
    ASSERT_TRUE(ReadBinaryTake(model, BinaryTake(1, 1, stream(BinaryCurve(10, 0, {0, 1, 1, 2})))));
    // The valid kinds are not one run: 10 is read above and 13 in the next test, but 9 and 14 are
    // refused. A single upper limit would let 9 through.
    for (uint32_t kind : {9u, 14u, 0xFFFFFFFFu})
        EXPECT_FALSE(ReadBinaryTake(model, BinaryTake(1, 1, stream(BinaryCurve(kind, 0, {0, 1}))))) << kind;
    EXPECT_FALSE(ReadBinaryTake(model, BinaryTake(1, 1, stream(BinaryCurve(kInterpCardinal, 0, {0, 1, 2, 3})))));
    // Cut at 30 bytes, the record keeps its 24 bytes of words, the first float and half of the
    // second, though its count still says two.
    EXPECT_FALSE(ReadBinaryTake(model, BinaryTake(1, 1, stream(BinaryCurve(kInterpLinear, 0, {0, 1}).substr(0, 30)))));
    // An unknown infinity is kept.
    ASSERT_TRUE(ReadBinaryTake(model, BinaryTake(1, 1, stream(BinaryCurve(kInterpLinear, 7, {0, 1})))));
    const auto* curves = dynamic_cast<XFCurveStream*>(m_binaryTake->Nodes()[0]->Attributes()[0]->Streams()[0]);
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(curves->Curves()[0]->postInfinity, 7u);
}

// What the text form cannot name fails the save instead of reading back as something else.
TEST_F(AnimationTakeTest, TextSaveRefusesKindsWithoutNames) {
    auto stream = [](const std::string& curve) { return BytesOfU32s({kAnimFCurveStream, kAnimFloat, 1}) + curve; };
    struct Case {
        uint32_t interpolation, post;
        const char* message;
    } const cases[] = {{10, 0, "interpolation kind 10"}, {13, 0, "interpolation kind 13"}, {1, 5, "infinity kind 5"}};
    for (const Case& c : cases) {
        XModel model;
        // The key floats are sized by FloatsPerKeyOf() to make one whole key of each kind;
        // otherwise the binary read would refuse the curve and the save would not be reached.
        ASSERT_TRUE(ReadBinaryTake(model, BinaryTake(1, 1, stream(BinaryCurve(c.interpolation, c.post, std::vector<float>(FloatsPerKeyOf(c.interpolation), 1.0f))))))
            << c.message;
        m_binaryTake->SetName("t");
        XTextOut out;
        // The binary read accepted this curve, so the refusal comes from the text writer. An
        // unknown name in text would be read back as step or constant, which changes the curve
        // without an error.
        EXPECT_FALSE(m_binaryTake->WriteChunk(out)) << c.message;
        EXPECT_TRUE(log.Has(kLogError, std::string("Animation take t: a curve of node 1 has the ") + c.message))
            << log.All();
    }
}

// ---- the exporter's text ----

// The exporter quotes the take name, writes "id" with its own blank, indents by
// depth, writes colours with alpha and curves as two-dimensional Bezier keys.
TEST_F(AnimationTakeTest, ExporterTextLoadsAndConverts) {
    std::string take =
        "ANIMATION_TAKE \"untitled\"\n{\n\tid  9\n\tstart_time 1\n\tend_time 3\n\tfps 24\n\tcurrent_time 1\n"
        "\tnum_animated_nodes 2\n\tnum_event_tracks 0\n"
        "\tANIM_NODE 1\n\t{\n\t\tnum_animated_attrs 1\n\t\tnum_animated_attrs_user 0\n"
        "\t\tATTR translate\n\t\t{\n\t\t\tnum_streams 2\n\t\t\telements_per_sample 3\n"
        "\t\t\tSAMPLED_KEYS\n\t\t\t{\n\t\t\t\t0 0 0\n\t\t\t\t1 2 3\n\t\t\t\t2 4 6\n\t\t\t}\n"
        "\t\t\tFCURVE_STREAM\n\t\t\t{\n\t\t\t\tnum_fcurves 1\n"
        "\t\t\t\tANIM_CURVE \n\t\t\t\t{\n\t\t\t\t\tinterpolation BEZIER_2D\n\t\t\t\t\tnum_keys 2\n"
        "\t\t\t\t\tpre_infinity kInfinityConstant\n\t\t\t\t\tpost_infinity kInfinityCycleWithOffset\n"
        "\t\t\t\t\tcomponent 0\n\t\t\t\t\tindex -1\n\t\t\t\t\t1 0 -24 0 24 0\n\t\t\t\t\t3 2 -24 0 24 0\n\t\t\t\t}\n"
        "\t\t\t}\n\t\t}\n\t}\n"
        "\tANIM_NODE 2\n\t{\n\t\tnum_animated_attrs 1\n\t\tnum_animated_attrs_user 0\n"
        "\t\tATTR diffuse\n\t\t{\n\t\t\tnum_streams 1\n\t\t\telements_per_sample 4\n"
        "\t\t\tPOSE_KEY\n\t\t\t{\n\t\t\t\t0.5 0.5 0.5 1\n\t\t\t}\n\t\t}\n\t}\n}\n";
    XModel model, back;
    ASSERT_EQ(Load(model, take), 0) << log.All();
    XAnimationTake* read = TakeOf(model, "untitled");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetId(), 9u);
    EXPECT_EQ(read->GetSamples(), 3);
    const auto* curves = dynamic_cast<XFCurveStream*>(read->Nodes()[0]->Attributes()[0]->Streams()[1]);
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(curves->Curves()[0]->keys.Size(), 12u);
    EXPECT_EQ(read->Nodes()[1]->Attributes()[0]->GetElementType(), uint32_t(kAnimColour));

    // The library's own writing of the loaded model is the baseline, as the exporter's quotes and
    // blanks are not kept.
    std::string text = VRQTest::ChunksOf(model);
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("export.vrq"), back), 0) << log.All();
    EXPECT_EQ(VRQTest::ChunksOf(back), text);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(back));
}

// A take is read after the nodes it animates whatever their names.
TEST_F(AnimationTakeTest, TakesAreSavedAfterEveryOtherChunk) {
    XModel model, back;
    // The take is named a and the locator z, so an order by name would put the take first.
    std::string take = TakeChunk("a", TakeHead(1) + AnimNode(3, 1, Attr("wobble", 1, 1, Pose("2 "))));
    ASSERT_EQ(VRQTest::ReadText(model, kHeader + "LOCATOR z\n{\n\tid 3\n}\n" + take), 0) << log.All();
    std::string text = VRQTest::AsciiOf(model);
    EXPECT_GT(text.find("ANIMATION_TAKE a"), text.find("LOCATOR z"));
    XModel reread;
    EXPECT_EQ(VRQTest::ReadText(reread, text), 0) << log.All();
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("order.vrq"), back), 0) << log.All();
    EXPECT_NE(TakeOf(back, "a"), nullptr);
}

// A name that is no property but an extra attribute of the node links to it and is written back.
TEST_F(AnimationTakeTest, ExtraAttributeNamesLinkToTheAttribute) {
    XModel model;
    std::string take = TakeChunk("t", TakeHead(1) + AnimNode(3, 1, Attr("wobble", 1, 1, Pose("2 "))));
    ASSERT_EQ(VRQTest::ReadText(model, kHeader + "LOCATOR z\n{\n\tid 3\n\tEXTRA_ATTRIBUTES\n\t{\n\t\twobble float 1.5\n"
                                                 "\t}\n}\n" + take),
              0)
        << log.All();
    XBase* locator = model.FindNode("z");
    ASSERT_NE(locator, nullptr);
    const XAnimAttr& wobble = *TakeOf(model)->Nodes()[0]->Attributes()[0];
    EXPECT_EQ(wobble.GetPropertyId(), 0u);
    // The same pointer as the locator's own attribute means a link and not a copy. The next check
    // rules out a match of two nulls.
    EXPECT_EQ(wobble.GetExtraAttribute(), locator->FindExtraAttribute("wobble"));
    EXPECT_NE(wobble.GetExtraAttribute(), nullptr);
    EXPECT_NE(VRQTest::ChunksOf(model).find(take), std::string::npos);
}
