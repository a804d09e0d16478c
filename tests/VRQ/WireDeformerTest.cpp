/*
 * Feeds wire deformers text and hand-built binary bodies, in the version 3 layout and the current
 * one, and checks the wire entries that come out. Other cases fill the entries through SetWires
 * and follow them through scale changes, the death of a curve and the collecting of ids to delete.
 * An entry holds the id of a wire, the id of its base, a dropoff distance and a scale.
 */
#include <cstring>

#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;
using VRQTest::kHeader3;

// Appends the four bytes as they lie in memory, so the number takes the byte order of the machine
// running the test.
void PutU32(std::string& bytes, uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); }
void PutF32(std::string& bytes, float v) { bytes.append(reinterpret_cast<const char*>(&v), 4); }
} // namespace

class WireDeformerTest : public LibraryTest {};

TEST_F(WireDeformerTest, VersionThreeTextWiresAreTheirOwnBase) {
    XModel model;
    // A version 3 entry has three numbers: wire, dropoff and scale. In "7 0.5 1" the 7 becomes
    // both wire and base.
    ASSERT_EQ(VRQTest::ReadText(model, kHeader3 + "WIRE_DEFORMER w\n{\n\tid 1\n\taffected 0 \n\tcrossing_effect 0\n"
                                                  "\tlocal_intensity 0\n\trotation 0\n\tnum_wires 2\n"
                                                  "\t\t7 0.5 1\n\t\t9 1 2\n}\n"),
              0)
        << log.All();
    auto* wire = NodeCast<XWireDeformer>(model.FindNode(1u));
    ASSERT_EQ(wire->GetNumWires(), 2u);
    EXPECT_EQ(wire->Wires()[0].baseWire, 7u);
    EXPECT_EQ(wire->Wires()[0].wire, 7u);
    EXPECT_EQ(wire->GetWireDropoffDistance(0), 0.5f);
    EXPECT_EQ(wire->Wires()[1].baseWire, 9u);
    EXPECT_EQ(wire->GetWireScale(1), 2.0f);
    // Index 2 is one past the last wire and gives 0 instead of failing.
    EXPECT_EQ(wire->GetWireScale(2), 0.0f);

    XModel current;
    // The current layout adds envelope_weight and puts the base before the wire, so "3 7 0.5 1"
    // has base 3 and wire 7.
    ASSERT_EQ(VRQTest::ReadText(current, kHeader + "WIRE_DEFORMER w\n{\n\tid 1\n\taffected 0 \n\tenvelope_weight 1\n"
                                                   "\tcrossing_effect 0\n\tlocal_intensity 0\n\trotation 0\n"
                                                   "\tnum_wires 1\n\t\t3 7 0.5 1\n}\n"),
              0)
        << log.All();
    wire = NodeCast<XWireDeformer>(current.FindNode(1u));
    EXPECT_EQ(wire->Wires()[0].baseWire, 3u);
    EXPECT_EQ(wire->Wires()[0].wire, 7u);
}

// Version 3 binary: three counted lists; the first count makes the wires and
// values past it are read and dropped.
TEST_F(WireDeformerTest, VersionThreeBinaryListsFillTheWiresByPosition) {
    XModel model;
    model.SetFileVersion(3);
    // The body of a plain deformer serves as the start of the wire deformer's body; the lists and
    // settings are appended to it.
    XDeformer base(&model);
    base.SetName("w");
    std::string bytes = VRQTest::BinaryBodyOf(base);
    bytes.resize(bytes.size() - 4); // no envelope weight
    PutU32(bytes, 2);
    PutU32(bytes, 7);
    PutU32(bytes, 9);
    PutU32(bytes, 3); // three dropoffs for two wires
    for (float v : {0.5f, 0.75f, 99.0f}) PutF32(bytes, v);
    // With one scale for two wires, wire 0 takes 2 and wire 1 keeps the default of 1.
    PutU32(bytes, 1); // one scale
    PutF32(bytes, 2);
    for (float v : {0.1f, 0.2f, 0.3f}) PutF32(bytes, v);
    XWireDeformer wire(&model);
    ASSERT_TRUE(VRQTest::ReadBinaryBody(wire, bytes)) << log.All();
    ASSERT_EQ(wire.GetNumWires(), 2u);
    // The binary lists carry no base ids, so the base stays 0 here, while version 3 text copies
    // the wire id.
    EXPECT_EQ(wire.Wires()[0].baseWire, 0u);
    EXPECT_EQ(wire.Wires()[1].wire, 9u);
    EXPECT_EQ(wire.GetWireDropoffDistance(1), 0.75f);
    EXPECT_EQ(wire.GetWireScale(0), 2.0f);
    EXPECT_EQ(wire.GetWireScale(1), 1.0f);
    EXPECT_EQ(wire.GetRotation(), 0.3f);
    // The three closing floats take 12 bytes. Cutting 13 also leaves the single scale with three
    // of its four bytes, and the read must fail.
    EXPECT_FALSE(VRQTest::ReadBinaryBody(wire, bytes.substr(0, bytes.size() - 13)));
}

TEST_F(WireDeformerTest, ThreeWiresTakeSixtyFourBytes) {
    XModel model;
    auto* wire = NodeCast<XWireDeformer>(model.CreateNode(129));
    uint32_t empty = wire->GetDataSize();
    XArray<XBase*> curves, bases;
    for (int i = 0; i < 3; ++i) {
        curves.PushBack(model.CreateNode(34));
        bases.PushBack(model.CreateNode(34));
    }
    ASSERT_TRUE(wire->SetWires(curves, bases));
    // Two ids and two floats make 16 bytes a wire, so three wires add 48.
    EXPECT_EQ(wire->GetDataSize(), empty + 48);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
}

TEST_F(WireDeformerTest, SetWiresNeedsMatchingListsOfThisModel) {
    XModel model, other;
    auto* wire = NodeCast<XWireDeformer>(model.CreateNode(129));
    XBase* a = model.CreateNode(34);
    XBase* b = model.CreateNode(34);
    // Each refusal has one cause: lists of different length, then a base from another model, then
    // a null base.
    EXPECT_FALSE(wire->SetWires(VRQTest::ArrayOf<XBase*>({a, b}), VRQTest::ArrayOf<XBase*>({a, b, a})));
    EXPECT_FALSE(wire->SetWires(VRQTest::ArrayOf<XBase*>({a}), VRQTest::ArrayOf<XBase*>({other.CreateNode(34)})));
    EXPECT_FALSE(wire->SetWires(VRQTest::ArrayOf<XBase*>({a}), VRQTest::ArrayOf<XBase*>({nullptr})));
    ASSERT_TRUE(wire->SetWires(VRQTest::ArrayOf<XBase*>({a, b}), VRQTest::ArrayOf<XBase*>({b, a})));
    EXPECT_TRUE(wire->SetWireScale(1, 3));
    EXPECT_FALSE(wire->SetWireScale(2, 3));
    EXPECT_FALSE(wire->SetWireDropoffDistance(2, 3));
    // Setting the same lists again must drop the scale of 3 given to wire 1 above.
    ASSERT_TRUE(wire->SetWires(VRQTest::ArrayOf<XBase*>({a, b}), VRQTest::ArrayOf<XBase*>({b, a})));
    EXPECT_EQ(wire->GetWireScale(1), 1.0f); // every entry starts again
    XArray<XBase*> wires, bases;
    wire->GetWires(wires);
    wire->GetBaseWires(bases);
    EXPECT_EQ(VRQTest::VectorOf(wires), (std::vector<XBase*>{a, b}));
    EXPECT_EQ(VRQTest::VectorOf(bases), (std::vector<XBase*>{b, a}));

    // A dying curve leaves the entries; delete flag 64 takes the curves along.
    wire->AddAffected(model.CreateNode(28));
    EXPECT_TRUE(wire->NodeDeath(a->GetId()));
    EXPECT_EQ(wire->Wires()[0].wire, a->GetId());
    XIdSet ids;
    model.GetDeleteFlags().Clear(kDeleteOwnedNodes);
    wire->PreDelete(ids);
    EXPECT_TRUE(ids.empty());
    model.GetDeleteFlags().Set(kDeleteOwnedNodes);
    wire->PreDelete(ids);
    // Both curves serve as wire and as base, yet the set names each id once. The id of a is still
    // there because NodeDeath left the entries alone.
    EXPECT_EQ(ids, (XIdSet{a->GetId(), b->GetId()}));
}

TEST_F(WireDeformerTest, HugeWireCountsFail) {
    XModel model;
    XWireDeformer wire(&model);
    EXPECT_FALSE(VRQTest::ReadBody(wire, "\taffected 0 \n\tenvelope_weight 1\n\tcrossing_effect 0\n"
                                         "\tlocal_intensity 0\n\trotation 0\n\tnum_wires 4000000000\n"));
    std::string bytes = VRQTest::BinaryBodyOf(wire);
    uint32_t huge = 0x10000000;
    // With no wires, the count is followed by just three floats, which puts it 16 bytes before the
    // end. 0x10000000 wires of 16 bytes come to 2 to the power 32, a size that would wrap to 0 in
    // 32 bits.
    std::memcpy(&bytes[bytes.size() - 16], &huge, 4);
    EXPECT_FALSE(VRQTest::ReadBinaryBody(wire, bytes));
    EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write")) << log.All();
}
