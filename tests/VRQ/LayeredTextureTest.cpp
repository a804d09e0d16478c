// The layered texture: layer lines and blend-mode words, both file forms,
// counts the file has not earned, failing layers, node death and copies.
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::BodyOf;
using VRQTest::kHeader;
using VRQTest::LibraryTest;

namespace {

const auto u32 = VRQTest::BytesOfU32;
// The position of a word is its mode number, from none at 0 to illuminate at 12. The round-trip
// test depends on this order.
const char* const kModeWords[] = {"none",     "over",    "in",     "out",      "add",        "subtract",  "multiply",
                                  "difference", "lighten", "darken", "saturate", "desaturate", "illuminate"};

// Builds a layer line as the writer lays it out. The colour is passed as text, so no number
// formatting in the test can blur the comparison.
std::string LayerLine(const std::string& colour, uint32_t input, const std::string& mode) {
    return "\t\ttexture " + colour + " input " + std::to_string(input) + " mode " + mode + "\n";
}

// A binary body: the node part, no image slots, the modes, the layer count and records.
std::string LayeredBytes(XBase& node, std::initializer_list<int32_t> modes, uint32_t layers) {
    // The modes and the layers are passed separately, so a test can build a body in which their
    // counts disagree. The name comes from the node at the time of the call.
    std::string bytes = VRQTest::BytesOfString(node.Name()) + u32(node.GetId()) + u32(0) +
                        u32(static_cast<uint32_t>(modes.size()));
    // The cast keeps the bit pattern, so a mode of -1 becomes ff ff ff ff in the file.
    for (int32_t mode : modes) bytes += u32(static_cast<uint32_t>(mode));
    bytes += u32(layers);
    // The layers get the ids 1, 2, 3 and so on, which lets a test tell them apart in the text
    // written afterwards.
    for (uint32_t i = 0; i < layers; ++i) bytes += VRQTest::InputRecord("texture", i + 1, 1, 1, 1, 1);
    return bytes;
}

XLayeredTexture* NewLayered(XModel& model) { return NodeCast<XLayeredTexture>(model.CreateNode(170)); }

// Every layer is registered once as an input, and nothing else is.
void ExpectLayersRegistered(const XLayeredTexture& layered) {
    // The counts are asserted first so that the loop does not compare past the end of the shorter
    // list. A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(layered.GetNumInputs(), layered.GetNumLayers());
    for (uint32_t i = 0; i < layered.GetNumLayers(); ++i) EXPECT_EQ(layered.GetInput(i), layered.GetLayer(i));
}

} // namespace

class LayeredTextureTest : public LibraryTest {};

TEST_F(LayeredTextureTest, LayerLinesEndWithTheirModeWord) {
    XModel model;
    XLayeredTexture* layered = NewLayered(model);
    EXPECT_EQ(BodyOf(*layered), "inputs 0\n");
    const std::string body = "inputs 1\n\t\ttexture 1 1 1 1 input 12 mode over\n";
    // No node has id 12. The read succeeds and the id is stored as it stands.
    ASSERT_TRUE(VRQTest::ReadBody(*layered, body)) << log.All();
    EXPECT_EQ(BodyOf(*layered), body);
    ExpectLayersRegistered(*layered);
    EXPECT_EQ(layered->GetLayer(0)->GetName(), "texture");
    EXPECT_EQ(layered->GetLayer(0)->GetConnectedId(), 12u);
    EXPECT_EQ(layered->GetMode(0), XLayeredTexture::kOver);
    // Asking past the last layer gives null.
    EXPECT_EQ(layered->GetLayer(1), nullptr);
    // Slot count, mode list and count, one record named "texture".
    uint32_t bare = 0;
    VRQTest::BareBodyOf<XBase>(model, layered->Name(), &bare);
    // The sum on top of the node part is 45: 16 for the slot count, the mode count, one mode and
    // the layer count, then 22 + 7 = 29 for the record and its name.
    EXPECT_EQ(layered->GetDataSize(), bare + 4 + 4 + 4 + 4 + 22 + 7);
    // Reading again replaces the layers.
    ASSERT_TRUE(VRQTest::ReadBody(*layered, "inputs 0\n"));
    EXPECT_EQ(layered->GetNumLayers(), 0u);
    EXPECT_EQ(layered->GetNumInputs(), 0u);
}

TEST_F(LayeredTextureTest, EveryModeRoundTripsInBothForms) {
    std::string lines;
    // The input id equals the mode number, so a layer that changed places would show in the text.
    // The colour values have exact binary forms and come back unchanged.
    for (uint32_t i = 0; i < 13; ++i) lines += LayerLine("0.5 0.25 1 0.75", i, kModeWords[i]);
    const std::string chunks = "LAYERED_TEXTURE layers\n{\n\tid 20\ninputs 13\n" + lines + "}\n";
    XModel model, back;
    ASSERT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + chunks, chunks, TempPath("layers.vrq"), back))
        << log.All();
    // The suffix makes the argument unsigned, which picks the lookup by id.
    auto* layered = NodeCast<XLayeredTexture>(back.FindNode(20u));
    ASSERT_NE(layered, nullptr);
    for (uint32_t i = 0; i < 13; ++i) EXPECT_EQ(layered->GetMode(i), static_cast<int32_t>(i));
    ExpectLayersRegistered(*layered);
}

TEST_F(LayeredTextureTest, ModeWordsAreExactWhileKeysIgnoreCase) {
    XModel model;
    XLayeredTexture* layered = NewLayered(model);
    // Three lines mix the cases. OVER is not the word over and sideways is no mode at all, and
    // both become none without failing the read. In the third line the key is in capitals but the
    // word is exact, so add is accepted.
    ASSERT_TRUE(VRQTest::ReadBody(*layered, "INPUTS 3\n\t\tTexture 0 0 0 1 INPUT 4 Mode OVER\n"
                                            "\t\ttexture 0 0 0 1 input 5 mode sideways\n"
                                            "\t\ttexture 0 0 0 1 input 6 MODE add\n"))
        << log.All();
    EXPECT_EQ(layered->GetMode(0), XLayeredTexture::kNone);
    EXPECT_EQ(layered->GetMode(1), XLayeredTexture::kNone);
    EXPECT_EQ(layered->GetMode(2), XLayeredTexture::kAdd);
    // Writing restores the lower-case keys and puts none where a word was not recognised.
    EXPECT_EQ(BodyOf(*layered), "inputs 3\n" + LayerLine("0 0 0 1", 4, "none") + LayerLine("0 0 0 1", 5, "none") +
                                    LayerLine("0 0 0 1", 6, "add"));
}

TEST_F(LayeredTextureTest, ModesOutsideTheTableAreWrittenAsNone) {
    XModel model;
    XLayeredTexture* layered = NewLayered(model);
    ASSERT_TRUE(VRQTest::ReadBinaryBody(*layered, LayeredBytes(*layered, {42, -1, 12}, 3))) << log.All();
    // The binary reader stores the number as it finds it. The table is consulted when text is
    // written, so 42 and -1 turn into none there, while 12, the last entry, keeps its word.
    EXPECT_EQ(layered->GetMode(0), 42);
    const std::string body = "inputs 3\n" + LayerLine("1 1 1 1", 1, "none") + LayerLine("1 1 1 1", 2, "none") +
                             LayerLine("1 1 1 1", 3, "illuminate");
    EXPECT_EQ(BodyOf(*layered), body);
    ExpectLayersRegistered(*layered);
    XLayeredTexture* again = NewLayered(model);
    ASSERT_TRUE(VRQTest::ReadBody(*again, body));
    // After a trip through text the odd number is gone: none reads back as 0, not as 42.
    EXPECT_EQ(again->GetMode(0), XLayeredTexture::kNone);
}

TEST_F(LayeredTextureTest, BinaryModeAndLayerCountsMustAgree) {
    XModel model;
    XLayeredTexture* layered = NewLayered(model);
    // The rename has to come before the bytes are built, since they contain the node's name and
    // the error message is expected to quote it.
    model.SetNodeName(layered, "mixed");
    // Both directions are tried: one mode for two layers, then two modes for one layer. A mode
    // belongs to the layer at the same index, so neither body can be paired up.
    for (const std::string& bytes : {LayeredBytes(*layered, {1}, 2), LayeredBytes(*layered, {1, 2}, 1)}) {
        log.messages.clear();
        EXPECT_FALSE(VRQTest::ReadBinaryBody(*layered, bytes));
        EXPECT_TRUE(log.Has(kLogError, "LayeredTexture \"mixed\":")) << log.All();
        EXPECT_EQ(layered->GetNumLayers(), 0u);
        EXPECT_EQ(layered->GetNumInputs(), 0u);
    }
}

TEST_F(LayeredTextureTest, CountsSizeNothingTheFileHasNotBrought) {
    XModel model;
    XLayeredTexture* source = NewLayered(model);
    ASSERT_TRUE(VRQTest::ReadBody(*source, "inputs 2\n" + LayerLine("1 1 1 1", 3, "over") + LayerLine("0 0 0 1", 4, "in")));
    const std::string bytes = VRQTest::BinaryBodyOf(*source);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        XLayeredTexture* read = NewLayered(model);
        EXPECT_FALSE(VRQTest::ReadBinaryBody(*read, bytes.substr(0, cut))) << cut;
        // Even the longest cut lacks the last byte of the second record, and a layer whose record
        // fails is dropped. At most the first one is left.
        EXPECT_LE(read->GetNumLayers(), 1u) << cut;
        ExpectLayersRegistered(*read);
    }
    // Mode and layer counts far beyond the bytes left are refused before anything is made.
    const size_t layerCountAt = bytes.size() - 2 * (22 + 7) - 4;
    // The sizes are counted from the end. Two records of 29 bytes and the 4-byte layer count put
    // that count 62 bytes before the end, and two modes and their own count put the mode count 74
    // bytes before it.
    const size_t modeCountAt = layerCountAt - 2 * 4 - 4;
    for (size_t at : {modeCountAt, layerCountAt}) {
        // Each pass spoils a new copy, so just one of the two counts is wrong at a time.
        std::string huge = bytes;
        huge.replace(at, 4, std::string("\xff\xff\xff\x7f", 4));
        XLayeredTexture* read = NewLayered(model);
        log.messages.clear();
        EXPECT_FALSE(VRQTest::ReadBinaryBody(*read, huge)) << at;
        // A huge layer count also disagrees with the two modes, yet the message expected is about
        // the bytes, so the check against what is left must come before the comparison of the
        // counts.
        EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write")) << log.All();
        EXPECT_EQ(read->GetNumLayers(), 0u);
    }
}

TEST_F(LayeredTextureTest, TextLayersAreMadeAsTheirLinesArriveAndAFailingOneIsDropped) {
    // Each tail follows one good layer and breaks the second at a different place: no line, no
    // mode, a wrong key after the input, a wrong first key, or a letter in the colour. A null
    // message means that just the failure is checked.
    const struct {
        std::string tail;
        const char* message;
    } cases[] = {
        {"", nullptr},  // the count promises more lines than there are
        {"\t\ttexture 0 0 0 1 input 5\n", "Expected mode got  [LayeredTexture:"},
        {"\t\ttexture 0 0 0 1 input 5 blend over\n", "Expected mode got blend [LayeredTexture:"},
        {"\t\tcolour 0 0 0 1 input 5 mode over\n", "Expected texture got colour [ShadingNode:"},
        {"\t\ttexture 0 0 x 1 input 5 mode over\n", nullptr},
    };
    for (const auto& c : cases) {
        XModel model;
        XLayeredTexture* layered = NewLayered(model);
        log.messages.clear();
        // 4000000000 still fits into 32 unsigned bits, so the count itself is read without trouble
        // and the failure comes from the tail.
        EXPECT_FALSE(VRQTest::ReadBody(*layered, "inputs 4000000000\n" + LayerLine("1 1 1 1", 3, "over") + c.tail));
        if (c.message) {
            EXPECT_TRUE(log.Has(kLogError, c.message)) << c.message << "\n" << log.All();
        }
        // The good first layer stays and the half-read second one is removed, so the list holds no
        // layer without a complete line.
        EXPECT_EQ(layered->GetNumLayers(), 1u);
        ExpectLayersRegistered(*layered);
    }
    XModel model;
    // Here the very first key is wrong, so the read fails before a count is known.
    EXPECT_FALSE(VRQTest::ReadBody(*NewLayered(model), "layers 1\n"));
    EXPECT_TRUE(log.Has(kLogError, "Expected inputs got layers [LayeredTexture:")) << log.All();
}

TEST_F(LayeredTextureTest, DeathClearsTheLayerAndKeepsIt) {
    XModel model;
    XLayeredTexture* layered = NewLayered(model);
    ASSERT_TRUE(VRQTest::ReadBody(*layered, "inputs 2\n" + LayerLine("1 1 1 1", 7, "over") + LayerLine("1 1 1 1", 8, "add")));
    // The death is matched by id alone: no node 7 has to exist in the model.
    EXPECT_TRUE(layered->NodeDeath(7));
    // Just the connection drops to 0. Colour and mode stay, and since the layer is not removed,
    // the second one keeps its index.
    EXPECT_EQ(BodyOf(*layered), "inputs 2\n" + LayerLine("1 1 1 1", 0, "over") + LayerLine("1 1 1 1", 8, "add"));
}

TEST_F(LayeredTextureTest, CopiesOwnTheirLayers) {
    XModel model;
    XLayeredTexture* source = NewLayered(model);
    const std::string body = "inputs 2\n" + LayerLine("1 0 0 1", 7, "darken") + LayerLine("0 1 0 1", 8, "lighten");
    ASSERT_TRUE(VRQTest::ReadBody(*source, body));
    auto* copy = NodeCast<XLayeredTexture>(source->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(BodyOf(*copy), body);
    ExpectLayersRegistered(*copy);
    // Different addresses show that the copy made its own layers and did not take over the
    // source's pointers.
    for (uint32_t i = 0; i < 2; ++i) EXPECT_NE(copy->GetLayer(i), source->GetLayer(i));
    // Dropping the source's layers leaves the copy's alone.
    ASSERT_TRUE(VRQTest::ReadBody(*source, "inputs 0\n"));
    EXPECT_EQ(BodyOf(*copy), body);
    // The source has no layers left by now, so the death can only have been handled through the
    // copy's own second layer.
    EXPECT_TRUE(copy->NodeDeath(8));
    EXPECT_EQ(copy->GetLayer(1)->GetConnectedId(), 0u);
}
