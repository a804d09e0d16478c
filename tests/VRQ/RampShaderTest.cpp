// The ramp shader: the seven ramps in both file forms (counts first in binary),
// interpolation words, entries that fail to read, counts a file has not
// earned, reference clearing and copying.
#include "TestSupport.h"

#include <utility>

using namespace VRQ;
using VRQTest::kHeader;
using VRQTest::LibraryTest;

namespace {

// Feeds ramp shader bodies to the reader as text or bytes and compares what the node then holds or
// writes back. ReadRamp joins the two constants here into one node body, and tests then swap a
// word, a line or some bytes of it. The binary tests cut and patch bytes that the writer made from
// a text read, so they lean on the writer, whose layout is checked once against bytes built by
// hand. ExpectEntriesRegistered ties entry counts to inputs after reads that succeed, reads that
// fail, and copies.
const std::string kSurfaceLines = "\thw_shader 0\n\tcolour 0.65 0.65 0.65 1 input 0\n\ttransparency 0 0 0 1 input 0\n";

// Ramp 0 with two colour entries, ramp 3 with one driven by node 2, ramp 6 with one number.
const std::string kRamps =
    "\tcolour_ramp 2\n"
    "\tvalue 1 0 0 1 input 0\n\t\tposition 0\n\t\tinterp_type kLinear\n\n"
    "\tvalue 0 0 1 1 input 0\n\t\tposition 1\n\t\tinterp_type kLinear\n\n"
    "\tspecular_ramp 0\n\n\ttransparency_ramp 0\n\n"
    "\temission_ramp 1\n\tvalue 0.5 0.5 0.5 1 input 2\n\t\tposition 0.25\n\t\tinterp_type kSmooth\n\n"
    "\tenvironment_ramp 0\n\n\tspecular_roll_off_ramp 0\n\n"
    "\treflectivity_ramp 1\n\t\tvalue 0.75\n\t\tposition 0.5\n\t\tinterp_type kNone\n";

const auto U32 = VRQTest::BytesOfU32;
const auto F32 = VRQTest::BytesOfF32;

// The surface lines go first because a ramp body continues a surface shader's body. A failed read
// is recorded but does not stop the test, so the caller still gets the node. The text refers to
// node 2 by id, and the read succeeds in a fresh model that has no such node.
XRampShader* ReadRamp(XModel& model, const std::string& ramps) {
    auto* ramp = NodeCast<XRampShader>(model.CreateNode(15));
    EXPECT_TRUE(VRQTest::ReadBody(*ramp, kSurfaceLines + ramps)) << ramps;
    return ramp;
}

// Every colour value is registered beside the surface shader's two inputs.
void ExpectEntriesRegistered(XRampShader& ramp) {
    uint32_t colours = 0;
    // The last ramp holds plain numbers, which take no input, so the loop stops at the colour
    // ramps. With kRamps that is 2 + 1 = 3 colours and 5 inputs.
    for (uint32_t r = 0; r < XRampShader::kNumColourRamps; ++r) colours += ramp.GetNumEntries(r);
    EXPECT_EQ(ramp.GetNumInputs(), 2 + colours);
}

} // namespace

class RampShaderTest : public LibraryTest {};

TEST_F(RampShaderTest, RampsRoundTripInBothForms) {
    // The second chunk supplies the node with id 2 that the emission entry takes as its input.
    std::string chunks = "RAMP_SHADER node1\n{\n\tid 1\n" + kSurfaceLines + kRamps + "}\nHW_SHADER node2\n{\n\tid 2\n}\n";
    XModel model, back;
    EXPECT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + chunks, chunks, TempPath("ramps.vrq"), back))
        << log.All();
    auto* ramp = NodeCast<XRampShader>(back.FindNode("node1"));
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->GetNumEntries(0), 2u);
    EXPECT_EQ(ramp->GetNumEntries(6), 1u);
    ExpectEntriesRegistered(*ramp);
}

TEST_F(RampShaderTest, BinaryBodyHoldsEveryCountBeforeTheEntries) {
    XModel model;
    XRampShader* ramp = ReadRamp(model, kRamps);
    // A plain surface shader with the same name and id yields the bytes that come before the
    // ramps. Its other values are left as constructed, so the comparison holds only while those
    // defaults equal kSurfaceLines.
    XSurfaceShader bare(&model);
    bare.SetName(ramp->Name());
    bare.SetId(ramp->GetId());
    std::string surface = VRQTest::BinaryBodyOf(bare);
    auto value = [](float r, float g, float b, uint32_t id) { return VRQTest::InputRecord("value", id, r, g, b); };
    // Seven counts in ramp order, then the entries in the same order. Each entry ends with its
    // position and interpolation code: kNone is 0, kLinear 1, kSmooth 2. The reflectivity entry
    // has a bare float where the colour entries have an input record.
    std::string expected = surface + U32(2) + U32(0) + U32(0) + U32(1) + U32(0) + U32(0) + U32(1) +
                           value(1, 0, 0, 0) + F32(0) + U32(1) + value(0, 0, 1, 0) + F32(1) + U32(1) +
                           value(0.5f, 0.5f, 0.5f, 2) + F32(0.25f) + U32(2) + F32(0.75f) + F32(0.5f) + U32(0);
    EXPECT_EQ(VRQTest::BinaryBodyOf(*ramp), expected);
}

TEST_F(RampShaderTest, InterpolationWordsCompareExactly) {
    XModel model;
    const struct {
        const char* word;
        const char* written;
    } cases[] = {{"kNone", "kNone"},     {"kLinear", "kLinear"}, {"kSmooth", "kSmooth"},
                 {"kSpline", "kSpline"}, {"kInvalid", "kSpline"}, {"KLINEAR", "kSpline"}, {"none", "kSpline"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::string ramps = kRamps;
        // kNone occurs once in kRamps, in the reflectivity entry, so the swap touches that entry
        // alone. An unknown word does not fail the read; it becomes kSpline.
        ramps.replace(ramps.find("kNone"), 5, c.word);
        XRampShader* ramp = ReadRamp(model, ramps);
        std::string body = VRQTest::BodyOf(*ramp);
        EXPECT_NE(body.find(std::string("\t\tvalue 0.75\n\t\tposition 0.5\n\t\tinterp_type ") + c.written + "\n"),
                  std::string::npos)
            << body;
    }
    // Codes outside 0 to 3 come only from binary files and are written as kInvalid.
    XRampShader* ramp = ReadRamp(model, kRamps);
    std::string bytes = VRQTest::BinaryBodyOf(*ramp);
    // The body ends with the reflectivity entry's interpolation code, so its last four bytes are
    // the ones to patch. The reader accepts 9 as it stands. Since the word kInvalid reads back as
    // kSpline, such a code does not survive a trip through text.
    bytes.replace(bytes.size() - 4, 4, U32(9));
    auto* read = NodeCast<XRampShader>(model.CreateNode(15));
    ASSERT_TRUE(VRQTest::ReadBinaryBody(*read, bytes));
    EXPECT_NE(VRQTest::BodyOf(*read).find("\t\tinterp_type kInvalid\n"), std::string::npos);
}

TEST_F(RampShaderTest, AnEntryThatFailsToReadIsDroppedWhole) {
    XModel model;
    // The second entry of the colour ramp loses its value, position or interp_type.
    const std::pair<std::string, std::string> faults[] = {
        {"\tvalue 0 0 1 1 input 0\n", "\tvalue 0 0 1 1 tex 0\n"},
        {"\t\tposition 1\n", ""},
        {"\t\tinterp_type kLinear\n\n\tspecular", "\n\tspecular"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.first);
        std::string ramps = kRamps;
        // Searching from the second entry onwards keeps the edit away from the first, which must
        // survive the failure.
        size_t at = ramps.find(fault.first, ramps.find("\tvalue 0 0 1 1"));
        ASSERT_NE(at, std::string::npos);
        ramps.replace(at, fault.first.size(), fault.second);
        auto* ramp = NodeCast<XRampShader>(model.CreateNode(15));
        EXPECT_FALSE(VRQTest::ReadBody(*ramp, kSurfaceLines + ramps));
        // The colour ramp announced two entries. The first was complete and stays, while the
        // second leaves neither an entry nor a registered input behind.
        EXPECT_EQ(ramp->GetNumEntries(0), 1u);
        ExpectEntriesRegistered(*ramp);
        // The node stays whole: it writes and sizes what it holds.
        EXPECT_NE(VRQTest::BodyOf(*ramp).find("\tcolour_ramp 1\n"), std::string::npos);
    }
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));

    // The same in binary, at every cut.
    XRampShader* full = ReadRamp(model, kRamps);
    std::string bytes = VRQTest::BinaryBodyOf(*full);
    // The loop stops one byte short of the full body, so each prefix tried lacks something and has
    // to fail, including the empty one.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        auto* read = NodeCast<XRampShader>(model.CreateNode(15));
        EXPECT_FALSE(VRQTest::ReadBinaryBody(*read, bytes.substr(0, cut))) << cut;
        ExpectEntriesRegistered(*read);
        // How many entries survive depends on the cut, so the check is an upper bound: a partial
        // read may hold fewer entries than the full body but not more.
        for (uint32_t r = 0; r < XRampShader::kNumRamps; ++r) EXPECT_LE(read->GetNumEntries(r), full->GetNumEntries(r));
    }
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
}

TEST_F(RampShaderTest, CountsSizeNothingTheFileHasNotBrought) {
    XModel model;
    XRampShader* ramp = ReadRamp(model, kRamps);
    std::string bytes = VRQTest::BinaryBodyOf(*ramp);
    // The reflectivity ramp's count is the last of the seven, before 3 colour and 1 number entries.
    const size_t countAt = bytes.size() - 3 * 35 - 12 - 4;
    // A colour entry takes 35 bytes, 8 of them position and interpolation code, and the number
    // entry takes 12. The count therefore starts 105 + 12 + 4 = 121 bytes before the end. This
    // check stops the test if the layout moves and the patch would hit other bytes.
    ASSERT_EQ(bytes.substr(countAt, 4), U32(1));
    // The number is picked to wrap: 0x40000000 entries of 12 bytes are 3 * 2^32 bytes, which is 0
    // in 32-bit arithmetic, so a size check done in 32 bits would let it through.
    bytes.replace(countAt, 4, U32(0x40000000));
    auto* read = NodeCast<XRampShader>(model.CreateNode(15));
    EXPECT_FALSE(VRQTest::ReadBinaryBody(*read, bytes));
    // Ramps 0 and 3 have true counts and their bytes are present, yet they stay empty too: one
    // impossible count rejects the body with no entry kept.
    for (uint32_t r = 0; r < XRampShader::kNumRamps; ++r) EXPECT_EQ(read->GetNumEntries(r), 0u);

    // Text creates entries only as their lines arrive.
    auto* text = NodeCast<XRampShader>(model.CreateNode(15));
    // 4000000000 still fits an unsigned 32-bit count. One whole entry follows and then the text
    // ends, so the read fails but that entry remains.
    EXPECT_FALSE(VRQTest::ReadBody(*text, kSurfaceLines + "\tcolour_ramp 4000000000\n\tvalue 1 1 1 1 input 0\n"
                                                          "\t\tposition 0\n\t\tinterp_type kNone\n"));
    EXPECT_EQ(text->GetNumEntries(0), 1u);
    ExpectEntriesRegistered(*text);
}

TEST_F(RampShaderTest, DeathClearsAColourEntryAndKeepsIt) {
    XModel model;
    XRampShader* ramp = ReadRamp(model, kRamps);
    // The death of node 2 is announced to each node in the model by id; no node with that id has
    // to exist for the ramp to react.
    for (const auto& entry : model.Nodes()) entry.second->NodeDeath(2);
    std::string body = VRQTest::BodyOf(*ramp);
    EXPECT_NE(body.find("\temission_ramp 1\n\tvalue 0.5 0.5 0.5 1 input 0\n"), std::string::npos) << body;
}

TEST_F(RampShaderTest, ClonesCopyTheRampsWithInputsOfTheirOwn) {
    XModel model;
    XRampShader* ramp = ReadRamp(model, kRamps);
    auto* copy = NodeCast<XRampShader>(ramp->Clone());
    ASSERT_NE(copy, nullptr);
    std::string body = VRQTest::BodyOf(*ramp);
    EXPECT_EQ(VRQTest::BodyOf(*copy), body);
    ExpectEntriesRegistered(*copy);
    // Inputs are compared by address, since equal text alone would not show that the two nodes
    // share an input object.
    for (uint32_t i = 0; i < copy->GetNumInputs(); ++i)
        for (uint32_t j = 0; j < ramp->GetNumInputs(); ++j) EXPECT_NE(copy->GetInput(i), ramp->GetInput(j));
    // Re-reading the source destroys its entries; the copy keeps its own.
    ASSERT_TRUE(VRQTest::ReadBody(*ramp, VRQTest::BodyOf(*model.CreateNode(15))));
    // A fresh node's body has no ramp entries, so reading it replaces the old entries instead of
    // adding to them.
    EXPECT_EQ(ramp->GetNumEntries(0), 0u);
    EXPECT_EQ(VRQTest::BodyOf(*copy), body);
}
