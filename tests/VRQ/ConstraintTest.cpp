// Constraints: the shared target body and the ten kinds' own keys in both
// forms, the target operations, deleting and copying.
#include "TestSupport.h"

#include "VRQ/AimConstraint.h"
#include "VRQ/Constraint.h"
#include "VRQ/LookAtConstraint.h"
#include "VRQ/PoleVectorConstraint.h"

using namespace VRQ;
using VRQTest::BodyOf;
using VRQTest::LibraryTest;
using VRQTest::ReadText;
using VRQTest::TransformChunk;
using VRQTest::kHeader;

class ConstraintTest : public LibraryTest {};

namespace {

// Each kind's own lines after the constraint body, as a new node writes them, and their bytes.
struct Kind {
    int type;
    const char* keyword;
    const char* ownLines;
    uint32_t ownBytes;
};
// The bytes follow from the lines at four per number: three vectors make 36, the look-at kind adds
// two numbers for 44, and an offset with a 4 by 4 matrix makes 12 + 64 = 76.
const Kind kKinds[] = {
    {92, "AIM_CONSTRAINT", "\taim_vector 1 0 0\n\tup_vector 0 1 0\n\toffset 0 0 0\n", 36},
    {171, "LOOK_AT_CONSTRAINT", "\taim_vector 1 0 0\n\tup_vector 0 1 0\n\toffset 0 0 0\n\tdistance_between 0\n\ttwist 0\n",
     44},
    {93, "GEOMETRY_CONSTRAINT", "", 0},
    {94, "NORMAL_CONSTRAINT", "\taim_vector 1 0 0\n\tup_vector 0 1 0\n", 24},
    {95, "ORIENT_CONSTRAINT", "\toffset 0 0 0\n", 12},
    {96, "PARENT_CONSTRAINT", "", 0},
    {97, "POINT_CONSTRAINT", "\toffset 0 0 0\n", 12},
    {172, "POLE_VECTOR_CONSTRAINT",
     "\toffset 0 0 0\n\tpivot_space\n\t\t1 0 0 0\n\t\t0 1 0 0\n\t\t0 0 1 0\n\t\t0 0 0 1\n", 76},
    {98, "SCALE_CONSTRAINT", "\toffset 0 0 0\n", 12},
    {99, "TANGENT_CONSTRAINT", "\taim_vector 1 0 0\n\tup_vector 0 1 0\n", 24},
};

// Two bones to target and one to drive, then a constraint of the given kind.
struct Rig {
    // Creation order fixes the ids and default names: a is 1, b is 2, driven is 3 and the
    // constraint is 4. The type must be a constraint kind, since the cast result is used without a
    // check.
    explicit Rig(int type) {
        a = NodeCast<XBone>(model.CreateNode(86));
        b = NodeCast<XBone>(model.CreateNode(86));
        driven = NodeCast<XBone>(model.CreateNode(86));
        constraint = NodeCast<XConstraint>(model.CreateNode(type));
    }
    XModel model;
    XBone* a;
    XBone* b;
    XBone* driven;
    XConstraint* constraint;
};

} // namespace

TEST_F(ConstraintTest, EveryKindWritesItsDefaultBodyAndSize) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.keyword);
        XModel model;
        XBase* node = model.CreateNode(kind.type);
        ASSERT_NE(node, nullptr);
        uint32_t boneSize = 0;
        // A plain bone under the same name gives the text and the size of everything before the
        // constraint's own part. The name has to match because its length counts in the size.
        std::string bone = VRQTest::BareBodyOf<XBone>(model, node->Name(), &boneSize);
        EXPECT_EQ(BodyOf(*node), bone + "\taffected 0\n\tnum_targets 0\n" + kind.ownLines);
        // An empty constraint body takes 16 bytes: four for the affected id and four for each
        // count of the id, weight and name lists. The text has a single num_targets, but the
        // binary form counts each list by itself.
        EXPECT_EQ(node->GetDataSize(), boneSize + 16 + kind.ownBytes);
        for (int base : {86, 91, kind.type}) EXPECT_EQ(node->HasFn(base), node) << base;
        EXPECT_EQ(node->HasFn(103), nullptr);
    }
    XModel model;
    XBase* lookAt = model.CreateNode(171);
    XBase* pole = model.CreateNode(172);
    // The look-at kind also passes as an aim constraint and the pole vector kind as a point
    // constraint, but an aim constraint does not pass as a look-at.
    EXPECT_EQ(lookAt->HasFn(92), lookAt);
    EXPECT_EQ(pole->HasFn(97), pole);
    EXPECT_EQ(model.CreateNode(92)->HasFn(171), nullptr);
}

TEST_F(ConstraintTest, TargetsAreWrittenOnePerLine) {
    Rig rig(97);
    XArray<XBone*> targets = VRQTest::ArrayOf<XBone*>({rig.a, rig.b});
    ASSERT_TRUE(rig.constraint->SetTargets(targets));
    ASSERT_TRUE(rig.constraint->SetWeight(0, 0.5f) && rig.constraint->SetWeight(1, 0.25f));
    ASSERT_TRUE(rig.constraint->SetConstrained(rig.driven));
    std::string body = BodyOf(*rig.constraint);
    std::string expected = "\taffected " + std::to_string(rig.driven->GetId()) + "\n\tnum_targets 2\n\t\t" +
                           std::to_string(rig.a->GetId()) + " " + rig.a->Name() + " 0.5\n\t\t" +
                           std::to_string(rig.b->GetId()) + " " + rig.b->Name() + " 0.25\n\toffset 0 0 0\n";
    EXPECT_NE(body.find(expected), std::string::npos) << body;
    uint32_t boneSize = 0;
    VRQTest::BareBodyOf<XBone>(rig.model, rig.constraint->Name(), &boneSize);
    // Each name is stored as a two-byte length and its characters: node1 and node2 take 14 bytes.
    // With the 16 fixed bytes, 8 for two ids, 8 for two weights and 12 for the offset, the
    // constraint takes 58 bytes more than the bone.
    uint32_t names = 4 + static_cast<uint32_t>(rig.a->Name().size() + rig.b->Name().size());
    EXPECT_EQ(rig.constraint->GetDataSize(), boneSize + 16 + 8 + 8 + names + 12);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(rig.model));
}

TEST_F(ConstraintTest, EveryKindRoundTripsInBothForms) {
    std::string chunks;
    uint32_t id = 1;
    for (const Kind& kind : kKinds) {
        // The names c1 to c10 follow the table's order, so c2 is the look-at constraint that is
        // examined at the end.
        std::string name = std::string("c") + std::to_string(id);
        chunks += TransformChunk(kind.keyword, name, id, std::string("\taffected 0\n\tnum_targets 0\n") + kind.ownLines);
        ++id;
    }
    XModel model, back;
    ASSERT_EQ(ReadText(model, kHeader + chunks), 0) << log.All();
    // Values away from the defaults, and targets, in every kind.
    XBone* target = NodeCast<XBone>(model.CreateNode(86));
    // The name is given before SetTargets runs, because SetTargets takes each target's name from
    // the bone.
    model.SetNodeName(target, "target");
    for (const auto& entry : model.Nodes()) {
        XConstraint* c = NodeCast<XConstraint>(entry.second);
        if (!c) continue;
        ASSERT_TRUE(c->SetTargets(VRQTest::ArrayOf<XBone*>({target})));
        c->SetWeight(0, 0.75f);
        c->SetConstrained(target);
        // A look-at constraint passes this cast as well as the next, so it gets both the up vector
        // and the twist.
        if (auto* aim = NodeCast<XAimConstraint>(c)) aim->SetUpVector(XVector3(0, 0, 1));
        if (auto* lookAt = NodeCast<XLookAtConstraint>(c)) lookAt->SetTwist(1.5f);
        if (auto* pole = NodeCast<XPoleVectorConstraint>(c)) {
            // A new matrix is the identity, and m[3][0] is the first number of the last text row:
            // 2 0 0 1.
            XMatrix m;
            m.m[3][0] = 2;
            pole->SetPivotSpace(m);
        }
    }
    std::string text = VRQTest::ChunksOf(model);
    EXPECT_NE(text.find("\tpivot_space\n\t\t1 0 0 0\n\t\t0 1 0 0\n\t\t0 0 1 0\n\t\t2 0 0 1\n"), std::string::npos);
    ASSERT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + text, text, TempPath("constraints.vrq"), back))
        << log.All();
    auto* lookAt = NodeCast<XLookAtConstraint>(back.FindNode("c2"));
    ASSERT_NE(lookAt, nullptr);
    EXPECT_EQ(lookAt->GetTwist(), 1.5f);
    EXPECT_EQ(lookAt->GetUpVector(), XVector3(0, 0, 1));
    EXPECT_EQ(lookAt->GetConstrained(), back.FindNode("target"));
    EXPECT_EQ(lookAt->TargetNames()[0], "target");
}

TEST_F(ConstraintTest, TextReadsTargetsAsTokens) {
    XModel model;
    // The keys and the first target share a line here: the reader goes by words, and line breaks
    // mean nothing to it. None of the ids 3, 4 and 7 is a node of the model, yet all are kept as
    // read.
    const std::string chunk =
        TransformChunk("PARENT_CONSTRAINT", "p", 9, "\taffected 7 num_targets 2 3 locator1W0 0.5\n\t4 locator2W1 1\n");
    ASSERT_EQ(ReadText(model, kHeader + chunk), 0) << log.All();
    auto* c = NodeCast<XConstraint>(model.FindNode("p"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->TargetIds().Size(), 2u);
    EXPECT_EQ(c->TargetIds()[1], 4u);
    EXPECT_EQ(c->TargetNames()[0], "locator1W0");
    EXPECT_EQ(c->GetWeights()[1], 1.0f);
    EXPECT_NE(BodyOf(*c).find("\taffected 7\n\tnum_targets 2\n\t\t3 locator1W0 0.5\n\t\t4 locator2W1 1\n"),
              std::string::npos);
    // No targets: the kind's own keys follow at once.
    ASSERT_EQ(ReadText(model, kHeader + TransformChunk("ORIENT_CONSTRAINT", "o", 1,
                                                       "\taffected 0\n\tnum_targets 0\n\toffset 1 2 3\n")),
              0)
        << log.All();
}

TEST_F(ConstraintTest, SetTargetsKeepsWeightsAndNamesByNode) {
    Rig rig(98);
    XConstraint& c = *rig.constraint;
    ASSERT_TRUE(c.SetTargets(VRQTest::ArrayOf<XBone*>({rig.a, rig.b})));
    EXPECT_EQ(c.GetWeights()[0], 0.0f);
    EXPECT_EQ(c.TargetNames()[1], rig.b->Name());
    c.SetWeight(0, 0.25f);
    c.SetWeight(1, 0.75f);
    EXPECT_FALSE(c.SetWeight(2, 1.0f));
    // Weights go with the bones, not with the positions: b brings 0.75 to place 0, a takes 0.25 to
    // place 2, and driven, which was no target before, gets 0.
    ASSERT_TRUE(c.SetTargets(VRQTest::ArrayOf<XBone*>({rig.b, rig.driven, rig.a})));
    EXPECT_EQ(c.GetWeights()[0], 0.75f);
    EXPECT_EQ(c.GetWeights()[1], 0.0f);
    EXPECT_EQ(c.GetWeights()[2], 0.25f);
    EXPECT_EQ(c.TargetNames()[1], rig.driven->Name());
    EXPECT_EQ(c.GetTarget(2), rig.a);
    EXPECT_EQ(c.GetTarget(3), nullptr);

    XModel other;
    XBone* stranger = NodeCast<XBone>(other.CreateNode(86));
    // One bad entry refuses the whole list: a is a valid target, but the bone of another model
    // makes the call fail and the three old targets stay.
    EXPECT_FALSE(c.SetTargets(VRQTest::ArrayOf<XBone*>({rig.a, stranger})));
    EXPECT_FALSE(c.SetTargets(VRQTest::ArrayOf<XBone*>({nullptr})));
    EXPECT_EQ(c.GetNumTargets(), 3u);

    // The constrained node: null clears, a bone is taken, any other node changes nothing.
    EXPECT_TRUE(c.SetConstrained(rig.driven));
    // The call reports true although driven stays in place, so the result does not tell whether
    // the node was taken.
    EXPECT_TRUE(c.SetConstrained(rig.model.CreateNode(28)));
    EXPECT_EQ(c.GetConstrained(), rig.driven);
    EXPECT_TRUE(c.SetConstrained(nullptr));
    EXPECT_EQ(c.GetConstrained(), nullptr);
}

TEST_F(ConstraintTest, DeathRemovesEveryMatchingTarget) {
    Rig rig(99);
    XConstraint& c = *rig.constraint;
    ASSERT_TRUE(c.SetTargets(VRQTest::ArrayOf<XBone*>({rig.a, rig.b, rig.a})));
    c.SetWeight(1, 0.5f);
    c.SetConstrained(rig.a);
    // Ids, weights and names must shrink together: from a, b, a only b is left, and its weight 0.5
    // moves from place 1 to place 0. The constrained bone was a too, so affected falls back to 0.
    EXPECT_TRUE(c.NodeDeath(rig.a->GetId()));
    ASSERT_EQ(c.GetNumTargets(), 1u);
    EXPECT_EQ(c.GetTarget(0), rig.b);
    EXPECT_EQ(c.GetWeights().Size(), 1u);
    EXPECT_EQ(c.GetWeights()[0], 0.5f);
    EXPECT_EQ(c.TargetNames()[0], rig.b->Name());
    EXPECT_NE(BodyOf(c).find("\taffected 0\n"), std::string::npos);
}

TEST_F(ConstraintTest, CopiesTakeTargetsAndOwnValues) {
    Rig rig(171);
    auto* source = NodeCast<XLookAtConstraint>(rig.constraint);
    ASSERT_TRUE(source->SetTargets(VRQTest::ArrayOf<XBone*>({rig.a})));
    source->SetWeight(0, 0.5f);
    source->SetConstrained(rig.driven);
    source->SetDistanceBetween(3);
    source->SetAimVector(XVector3(0, 0, 1));
    source->SetTranslate(XVector3(1, 2, 3));
    auto* copy = NodeCast<XLookAtConstraint>(source->Clone());
    ASSERT_NE(copy, nullptr);
    // The copy acts on the same bones as the source; they are not cloned with it.
    EXPECT_EQ(copy->GetTarget(0), rig.a);
    EXPECT_EQ(copy->GetWeights()[0], 0.5f);
    EXPECT_EQ(copy->GetConstrained(), rig.driven);
    EXPECT_EQ(copy->GetDistanceBetween(), 3.0f);
    EXPECT_EQ(copy->GetAimVector(), XVector3(0, 0, 1));
    EXPECT_EQ(copy->GetTranslate(false), XVector3(1, 2, 3));
}

TEST_F(ConstraintTest, MismatchesNameTheReadingClass) {
    struct Case {
        const char* keyword;
        const char* lines;
        const char* error;
    };
    // The class in brackets is the one whose part of the body failed, not the kind being read: a
    // look-at constraint without aim_vector reports AimConstraint, since that part is read first.
    // A null error marks a body that must be accepted.
    const Case cases[] = {
        {"AIM_CONSTRAINT", "\tconstrained 0\n", "Expected affected got constrained [Constraint:"},
        {"AIM_CONSTRAINT", "\taffected 0\n\ttargets 0\n", "Expected num_targets got targets [Constraint:"},
        {"LOOK_AT_CONSTRAINT", "\taffected 0\n\tnum_targets 0\n\tup_vector 0 1 0\n",
         "Expected aim_vector got up_vector [AimConstraint:"},
        {"LOOK_AT_CONSTRAINT",
         "\taffected 0\n\tnum_targets 0\n\taim_vector 1 0 0\n\tup_vector 0 1 0\n\toffset 0 0 0\n\ttwist 0\n",
         "Expected distance_between got twist [LookAtConstraint:"},
        {"NORMAL_CONSTRAINT", "\taffected 0\n\tnum_targets 0\n\tup 0 1 0\n", "Expected aim_vector got up [NormalConstraint:"},
        {"POLE_VECTOR_CONSTRAINT", "\taffected 0\n\tnum_targets 0\n\tpivot_space\n",
         "Expected offset got pivot_space [PointConstraint:"},
        {"POLE_VECTOR_CONSTRAINT", "\taffected 0\n\tnum_targets 0\n\toffset 0 0 0\n\tpivot 1\n",
         "Expected pivot_space got pivot [PoleVectorConstraint:"},
        {"TANGENT_CONSTRAINT", "\taffected 0\n\tnum_targets 0\n\taim_vector 1 0 0\n\toffset 0 0 0\n",
         "Expected up_vector got offset [TangentConstraint:"},
        {"SCALE_CONSTRAINT", "\taffected 0\n\tnum_targets 0\n\tOFFSET 0 0 0\n\tscale 0\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        log.messages.clear();
        XModel model;
        int result = ReadText(model, kHeader + TransformChunk(c.keyword, "c", 1, c.lines));
        if (!c.error) {
            // Upper-case keys read; the word after the body is left to the chunk's end.
            EXPECT_NE(model.FindNode("c"), nullptr) << log.All();
            continue;
        }
        EXPECT_EQ(result, 4);
        EXPECT_TRUE(log.Has(kLogError, c.error)) << log.All();
    }
}

TEST_F(ConstraintTest, CountsSizeNothingTheInputLacks) {
    // A text count far beyond its lines fails at the end of the text.
    XModel model;
    EXPECT_EQ(ReadText(model, kHeader + TransformChunk("PARENT_CONSTRAINT", "p", 1,
                                                       "\taffected 0\n\tnum_targets 4000000000\n\t\t1 a 1\n")),
              4);
    // A chunk that fails must not leave a half-read node behind.
    EXPECT_EQ(model.FindNode("p"), nullptr);

    Rig rig(96);
    ASSERT_TRUE(rig.constraint->SetTargets(VRQTest::ArrayOf<XBone*>({rig.a, rig.b})));
    // The parent constraint has no keys of its own, so a plain XConstraint can read its bytes
    // below. The body leaves out 8 bytes that GetDataSize counts.
    const std::string bytes = VRQTest::BinaryBodyOf(*rig.constraint);
    ASSERT_EQ(bytes.size() + 8, rig.constraint->GetDataSize());
    // Every cut of the constraint part fails cleanly.
    uint32_t boneSize = 0;
    VRQTest::BareBodyOf<XBone>(rig.model, rig.constraint->Name(), &boneSize);
    // In the body the constraint part begins at boneSize - 8. Each cut from there to one byte
    // short of the end must be refused.
    for (size_t cut = boneSize - 8; cut < bytes.size(); ++cut) {
        XConstraint read(&rig.model);
        EXPECT_FALSE(VRQTest::ReadBinaryBody(read, bytes.substr(0, cut))) << cut;
    }
    EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write"));

    // The target-id count made huge: refused against the bytes left.
    std::string huge = bytes;
    const size_t idCount = boneSize - 8 + 4;
    // The numbers are little-endian, so this is the highest byte: the count of 2 becomes
    // 0x7f000002, over two billion ids.
    huge[idCount + 3] = '\x7f';
    XConstraint read(&rig.model);
    EXPECT_FALSE(VRQTest::ReadBinaryBody(read, huge));

    // Lists of different lengths: the weights list one short.
    std::string uneven = bytes.substr(0, idCount + 4 + 8);
    // After the id count and its two ids come a weight count of 1 and one weight; the last piece
    // skips both original weights and goes on with the names. The length 4 is needed because the
    // literal contains zero bytes, where a plain conversion would stop.
    uneven += std::string("\x01\x00\x00\x00", 4) + bytes.substr(idCount + 4 + 8 + 4, 4) +
              bytes.substr(idCount + 4 + 8 + 4 + 8);
    log.messages.clear();
    XConstraint unequal(&rig.model);
    unequal.SetName("unequal");
    // Each list reads well by itself, so the fault shows only when the three lengths are compared.
    EXPECT_FALSE(VRQTest::ReadBinaryBody(unequal, uneven));
    EXPECT_TRUE(log.Has(kLogError, "holds 2 targets, 1 weights and 2 names")) << log.All();
}

TEST_F(ConstraintTest, BinaryTargetNamesAreCleanedAndTheWriterRefusesOthersThatWouldNotReadBack) {
    // A blank in a binary target name becomes '_': the text then reads back.
    Rig rig(93);
    ASSERT_TRUE(rig.constraint->SetTargets(VRQTest::ArrayOf<XBone*>({rig.a})));
    std::string bytes = VRQTest::BinaryBodyOf(*rig.constraint);
    // The target's name is the last thing in the body, so the search runs from the end; node1 then
    // becomes n de1.
    size_t at = bytes.rfind(rig.a->Name());
    ASSERT_NE(at, std::string::npos);
    bytes[at + 1] = ' ';
    XConstraint read(&rig.model);
    ASSERT_TRUE(VRQTest::ReadBinaryBody(read, bytes)) << log.All();
    EXPECT_EQ(read.TargetNames()[0], "n_de1");
    XTextOut out;
    EXPECT_TRUE(read.WriteChunk(out)) << log.All();
    // A name given through the interface is not cleaned: the writer refuses it.
    rig.b->SetName("two words");
    // SetTargets accepts the name as it is. In the text the line would hold id, two, words,
    // weight, and a reader would take words for the weight.
    ASSERT_TRUE(rig.constraint->SetTargets(VRQTest::ArrayOf<XBone*>({rig.b})));
    EXPECT_FALSE(rig.constraint->WriteChunk(out));
    EXPECT_TRUE(log.Has(kLogError, "is not one word")) << log.All();
}
