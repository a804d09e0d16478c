// The stream plan of one animated node: which bindings take part, with which streams,
// and what the chunk records and class lookups decide.
#include "WriterFixture.h"

#include <functional>

#include <MAnimControl.h>

#include <cmath>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "animation/ChunkClasses.h"
#include "converters/CustomNodeTypes.h"
#include "VRQ/Base.h"
#include "VRQ/TypeRegistry.h"

namespace {

using VRQ::AnimatedNode;
using VRQ::AnimBinding;
// The flags say which streams a binding may get, not which it will get: the plan still depends on
// whether the samples change and whether curves exist.
constexpr VRQ::AnimStreamFlags kBoth = VRQ::kSampledKeys | VRQ::kCurveStream;

// Gives each test an initialised library and a bone to serve as the class that plans are checked
// against. The tests fill an AnimatedNode by hand or by sampling, ask it for a plan, and compare
// the plan or the text written from it.
class TakeStreamsTest : public WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        VRQ::InitSdk();
    }
    void TearDown() override {
        // The bone must go before the library is released. Left to the member's destructor it
        // would be deleted after TearDown, when the library is already shut down.
        bone.reset();
        VRQ::ReleaseSdk();
        WriterTest::TearDown();
    }
    const VRQ::XBase* Bone() {
        // Created at first use, which has to come after SetUp has initialised the library. The
        // fixture owns the node, so the returned pointer is good until TearDown.
        if (!bone) bone.reset(VRQ::CreateNodeOfKeyword("BONE", nullptr));
        return bone.get();
    }
    // The ANIM_NODE text of the record's plan under the bone class.
    std::string NodeText(const AnimatedNode& record) {
        // The plan is made for two levels below the writer's current depth, one for the ANIM_NODE
        // block and one for the ATTR block, which is where the stream keywords stand. The 7 is
        // just a node id to recognise in the text.
        return Written([&](VRQ::ChunkWriter& w) {
            return record.WriteAnimNode(w, 7, record.PlanStreams(Bone(), w.depth + 2));
        });
    }
    // Sampling reads the scene at the current time, so a test moves here before each round of
    // samples.
    static void GoToFrame(double frame) { MAnimControl::setCurrentTime(MTime(frame, MTime::uiUnit())); }
    std::unique_ptr<VRQ::XBase> bone;
};

TEST_F(TakeStreamsTest, EachKindTellsAChangeFromTheFirstSampleByItsOwnTest) {
    mel("createNode transform -n t");
    struct Case {
        const char* what;
        std::function<void(AnimatedNode&)> append;
        bool changes;
    };
    // Sine and cosine of 45 degrees. With w last, (k, 0, 0, k) is a turn of 90 degrees about x.
    const double kQuarter = std::sqrt(0.5);
    const std::vector<Case> cases = {
        {"bools alike", [](AnimatedNode& r) { r.AppendBool("visible", true), r.AppendBool("visible", true); }, false},
        {"bools apart", [](AnimatedNode& r) { r.AppendBool("visible", true), r.AppendBool("visible", false); }, true},
        {"doubles within 1e-6", [](AnimatedNode& r) { r.AppendDouble("d", 1.0), r.AppendDouble("d", 1.0000009); }, false},
        {"doubles 1e-6 apart", [](AnimatedNode& r) { r.AppendDouble("d", 1.0), r.AppendDouble("d", 1.000001); }, true},
        {"colours alike", [](AnimatedNode& r) { r.AppendColour("c", {1, 0, 0}), r.AppendColour("c", {1, 0, 0}); }, false},
        {"colours apart", [](AnimatedNode& r) { r.AppendColour("c", {1, 0, 0}), r.AppendColour("c", {1, 0, 1e-7f}); }, true},
        {"vectors within 1e-4",
         [](AnimatedNode& r) { r.AppendVector("translate", {1, 2, 3}), r.AppendVector("translate", {1, 2, 3.00009}); },
         false},
        {"vectors 1e-4 apart",
         [](AnimatedNode& r) { r.AppendVector("translate", {1, 2, 3}), r.AppendVector("translate", {1, 2, 3.0002}); },
         true},
        {"q then -q",
         [&](AnimatedNode& r) {
             // Negating all four parts of a quaternion leaves the rotation the same, so a test
             // that compared part by part would wrongly report a change here.
             r.AppendRotation("rotation", {kQuarter, 0, 0, kQuarter});
             r.AppendRotation("rotation", {-kQuarter, 0, 0, -kQuarter});
         },
         false},
        {"a quarter turn",
         [&](AnimatedNode& r) {
             r.AppendRotation("rotation", {0, 0, 0, 1});
             r.AppendRotation("rotation", {kQuarter, 0, 0, kQuarter});
         },
         true},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps the samples of one case out of the next. All five
        // kinds are bound each time, though a case fills just one of them.
        AnimatedNode record(Node("t"));
        record.AddBinding(VRQ::kValueBool, "visible", "visibility", kBoth);
        record.AddBinding(VRQ::kValueDouble, "d", "none", kBoth);
        record.AddBinding(VRQ::kValueColour, "c", "translate", kBoth);
        record.AddBinding(VRQ::kValueVector, "translate", "translate", kBoth);
        record.AddBinding(VRQ::kValueRotation, "rotation", "rotate", kBoth);
        c.append(record);
        bool any = false;
        // Asks every binding, so the cases that expect no change also show that a binding without
        // samples reports none.
        for (const AnimBinding& b : record.Bindings()) any = any || record.SamplesChange(b);
        EXPECT_EQ(any, c.changes) << c.what;
    }
}

// Padding keeps a channel's samples lined up with the frames: after each frame the record is told
// how many frames have passed, and short channels are filled up to that number.
TEST_F(TakeStreamsTest, AChannelThatMissedFramesIsPaddedWithItsNearestSample) {
    mel("createNode transform -n t; createNode blendShape -n b; setAttr b.weight[0] 0; setAttr b.weight[1] 0;");
    AnimatedNode record(Node("t"));
    record.AddBinding(VRQ::kValueDouble, "late", "none", kBoth);
    record.AddBinding(VRQ::kValueDouble, "gap", "none", kBoth);
    record.AddBinding(VRQ::kValueDouble, "never", "none", kBoth);
    // Frame 1: only "gap"; frame 2: both; frame 3: only "late".
    record.AppendDouble("gap", 1);
    // "late" has no sample yet, so there is nothing to copy at this point. Its 5 from frame 2
    // later stands in for frame 1 too, giving 5 5 6.
    record.PadSamples(1);
    record.AppendDouble("late", 5), record.AppendDouble("gap", 2);
    record.PadSamples(2);
    record.AppendDouble("late", 6);
    // "gap" holds 1 2 and is one short, so its last value is repeated and it ends as 1 2 2.
    record.PadSamples(3);
    EXPECT_EQ(record.Doubles().at("late").samples, (std::vector<double>{5, 5, 6}));
    EXPECT_EQ(record.Doubles().at("gap").samples, (std::vector<double>{1, 2, 2}));
    // A channel without a single sample has no neighbour to copy from and stays empty, which
    // HasSamples reports.
    EXPECT_TRUE(record.Doubles().at("never").samples.empty());
    EXPECT_FALSE(record.HasSamples(record.Bindings()[2]));
}

TEST_F(TakeStreamsTest, OnlyNamesTheClassHasAreWrittenAndTheCountsFollow) {
    mel("createNode transform -n t; setKeyframe -at tx -t 1 -v 0 t; setKeyframe -at tx -t 2 -v 1 t;");
    AnimatedNode record(Node("t"));
    // One binding the bone has, one it lacks, and one it has but with no flags set. The second
    // reads the animated tx, so it is dropped for its name and not for lack of motion.
    record.AddBinding(VRQ::kValueVector, "translate", "translate", kBoth);
    record.AddBinding(VRQ::kValueDouble, "max_distance", "tx", kBoth);
    record.AddBinding(VRQ::kValueBool, "visible", "visibility", 0);
    GoToFrame(1);
    record.SampleTransformAnimAttrs();
    record.SampleDouble("max_distance");
    GoToFrame(2);
    record.SampleTransformAnimAttrs();
    record.SampleDouble("max_distance");
    const std::vector<VRQ::AttrStreams> plan = record.PlanStreams(Bone(), 4);
    ASSERT_EQ(plan.size(), 1u) << "the bone has no max_distance; a binding without flags never takes part";
    EXPECT_EQ(plan[0].binding->name, "translate");
    EXPECT_TRUE(plan[0].sampled);
    EXPECT_EQ(plan[0].curves.size(), 1u);
    EXPECT_TRUE(record.PlanStreams(nullptr, 4).empty()) << "without a class nothing is written";
    const std::string text = NodeText(record);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // It stops after num_fcurves and leaves the curve's own lines unchecked. The attribute count
    // is 1 although three bindings were added.
    EXPECT_EQ(text.rfind("ANIM_NODE 7\n{\n\tnum_animated_attrs 1\n\tnum_animated_attrs_user 0\n\tATTR translate\n"
                         "\t{\n\t\tnum_streams 2\n\t\telements_per_sample 3\n\t\tSAMPLED_KEYS\n\t\t{\n\t\t\t0 0 0\n"
                         "\t\t\t1 0 0\n\t\t}\n\t\tFCURVE_STREAM\n\t\t{\n\t\t\tnum_fcurves 1\n",
                         0),
              0u)
        << text;
    // The last nine characters are the closing lines of the stream, the attribute and the node, in
    // that order.
    EXPECT_EQ(text.substr(text.size() - 9), "\t\t}\n\t}\n}\n");
}

// The recorded values differ from the scene's on purpose. Element 1 is written as the recorded
// 0.75 and not 0.25, and element 0 as 0 and not the scene's 0.5.
TEST_F(TakeStreamsTest, AnArrayElementWithoutSamplesPosesAtZero) {
    mel("createNode transform -n t; createNode blendShape -n b; setAttr b.weight[0] 0.5; setAttr b.weight[1] 0.25;"
        "setKeyframe -t 1 -v 0 b.weight[1]; setKeyframe -t 2 -v 1 b.weight[1];");
    AnimatedNode record(Node("b"));
    record.AddBinding(VRQ::kValueDoubleArray, "weights", "weight", VRQ::kSampledKeys);
    record.SetArrayElement("weights", 1, 0.75);  // element 0 never recorded
    // Held by a local pointer, so it is deleted at the end of the test body, before TearDown
    // releases the library.
    std::unique_ptr<VRQ::XBase> blend(VRQ::CreateNodeOfKeyword("BLEND_SHAPE", nullptr));
    const std::vector<VRQ::AttrStreams> plan = record.PlanStreams(blend.get(), 4);
    ASSERT_EQ(plan.size(), 1u) << "a curve on one element lets the array take part";
    EXPECT_TRUE(plan[0].pose);
    EXPECT_TRUE(plan[0].curves.empty()) << "the flags ask for no curve stream";
    const std::string text = Written([&](VRQ::ChunkWriter& w) {
        record.WritePoseKey(w, record.Bindings()[0]);
        return true;
    });
    EXPECT_EQ(text, "POSE_KEY\n{\n\t[0] 0\n\t[1] 0.75\n}\n");
}

// Opens and closes one chunk per node, then asks the writer what it recorded and ChunkClasses
// which library class belongs to each id. The record keeps the caller's keyword even where the
// written header differs.
TEST_F(TakeStreamsTest, ChunksAreRecordedWithTheKeywordTheirCallerPassed) {
    mel("createNode transform -n plain; createNode transform -n styled; createNode network -n note;"
        "createNode locator -n gizmo; createNode place2dTexture -n memo; createNode transform -n loose;");
    // The ids are given before anything is written, "styled" getting its own through
    // RegisterTransform. "loose" is left without one, so its chunk is written but must not be
    // recorded.
    for (const char* node : {"plain", "note", "gizmo", "memo"}) R().AssignId(node);
    R().RegisterTransform(Node("styled"));
    auto inherited = std::make_unique<VRQ::InheritedNodeDesc>();
    inherited->type = "network";
    inherited->header = "NOTE_NODE";
    VRQ::CurrentScriptTypes.inherited.push_back(std::move(inherited));
    // The declared kind decides the outcome: the type declared as a transform has a class with
    // "translate", while the one declared with kNone has no class.
    DeclareNewType("locator", "GIZMO", VRQ::NewNodeDesc::kTransform);
    DeclareNewType("place2dTexture", "MEMO", VRQ::NewNodeDesc::kNone);
    const std::string text = Written([&](VRQ::ChunkWriter& w) {
        const std::pair<const char*, const char*> chunks[] = {
            {"plain", "BONE"}, {"styled", "BONE"}, {"note", "LOCATOR"}, {"gizmo", "GIZMO"}, {"memo", "MEMO"}, {"loose", "BONE"}};
        for (const auto& c : chunks)
            if (!VRQ::WriteChunkOpen(w, Node(c.first), c.second) || !VRQ::WriteChunkClose(w, Node(c.first))) return false;
        // Made inside the callback and after the chunks, because it works from the writer that
        // recorded them.
        VRQ::ChunkClasses classes(w);
        struct Expect {
            const char* node;
            const char* keyword;
            VRQ::ChunkHeader header;
            // "note" is passed LOCATOR but gets no class, since its inherited header sets what is
            // really written. The same keyword test without the header kind would miss that.
            bool hasClass;
        } expected[] = {
            {"plain", "BONE", VRQ::ChunkHeader::kKeyword, true},
            {"styled", "BONE", VRQ::ChunkHeader::kKeyword, true},
            {"note", "LOCATOR", VRQ::ChunkHeader::kInheritedNone, false},
            {"gizmo", "GIZMO", VRQ::ChunkHeader::kNewNodeTransform, true},
            {"memo", "MEMO", VRQ::ChunkHeader::kNewNodeOther, false},
        };
        for (const Expect& e : expected) {
            const unsigned id = static_cast<unsigned>(R().IdOfNode(Node(e.node)));
            const VRQ::OpenedChunk* chunk = w.FindChunk(id);
            EXPECT_TRUE(chunk && chunk->keyword == e.keyword && chunk->header == e.header) << e.node;
            const VRQ::XBase* cls = classes.ClassOf(id);
            EXPECT_EQ(cls != nullptr, e.hasClass) << e.node;
            if (cls) {
                EXPECT_TRUE(VRQ::ChunkClasses::HasProperty(*cls, "translate")) << e.node;
            }
        }
        EXPECT_EQ(w.FindChunk(0), nullptr) << "a node without an id is not recorded";
        EXPECT_EQ(classes.ClassOf(999), nullptr);
        return true;
    });
    EXPECT_NE(text.find("NOTE_NODE note\n"), std::string::npos) << "the text carries the inherited header";
}

} // namespace
