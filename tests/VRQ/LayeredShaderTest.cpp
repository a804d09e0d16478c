// The layered shader: its layers in both file forms, the per-layer operations,
// the old id lists, copying, and counts that a file has not earned.
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::kHeader;
using VRQTest::LibraryTest;

namespace {

// The surface part that comes before the layers in the bodies below, with its default values. It
// holds the two inputs that the shader has even without layers.
const std::string kSurfaceLines = "\thw_shader 0\n\tcolour 0.65 0.65 0.65 1 input 0\n\ttransparency 0 0 0 1 input 0\n";

// Builds one layer's three lines in file order. The arguments are the ids of the connected nodes,
// and 0 means that nothing is connected.
std::string LayerLines(uint32_t colour, uint32_t transparency, uint32_t glow) {
    return "\t\tcolour 0 0 0 1 input " + std::to_string(colour) + "\n\t\ttransparency 0 0 0 1 input " +
           std::to_string(transparency) + "\n\t\tglow 0 0 0 1 input " + std::to_string(glow) + "\n";
}

// Every layer input is registered exactly once beside the surface shader's two.
void ExpectLayersRegistered(XLayeredShader& shader) {
    // Three layers give 2 + 9 = 11 inputs. Layer n starts at index 2 + 3 * n, which the tests use
    // to reach a given layer's inputs.
    EXPECT_EQ(shader.GetNumInputs(), 2 + 3 * shader.GetNumLayers());
}

} // namespace

class LayeredShaderTest : public LibraryTest {};

TEST_F(LayeredShaderTest, LayersAreWrittenTwoTabsDeepWithAnEmptyLineBetweenThem) {
    XModel model;
    auto* shader = NodeCast<XLayeredShader>(model.CreateNode(14));
    XBase* a = model.CreateNode(10);
    XBase* b = model.CreateNode(13);
    // The layers must exist before SetLayer, which refuses an index at or past the count.
    shader->SetNumLayers(2);
    EXPECT_TRUE(shader->SetLayer(0, a, nullptr, b));
    EXPECT_TRUE(shader->SetLayer(1, nullptr, b, a));
    shader->SetIsTexture(1);
    // The ids are 2 for a and 3 for b. The number after inputs counts layers, not single inputs,
    // and the empty line stands between layers but not after the last.
    const std::string body = kSurfaceLines + "compositing_flag 1\ninputs 2\n" + LayerLines(2, 0, 3) + "\n" +
                             LayerLines(0, 3, 2);
    EXPECT_EQ(VRQTest::BodyOf(*shader), body);
    EXPECT_EQ(shader->GetColourLayer(0), a);
    EXPECT_EQ(shader->GetGlowLayer(0), b);
    EXPECT_EQ(shader->GetTransparencyLayer(0), nullptr);
    // Each layer adds three records of 22 bytes and the names "colour", "transparency", "glow".
    EXPECT_EQ(shader->GetDataSize(), 8 + 2 + 5 + 4 + 66 + 8 + 2 * (66 + 6 + 12 + 4));

    // The file holds the shader alone, so ids 2 and 3 name no node in it. The connections are kept
    // as ids and must survive both forms all the same.
    std::string chunks = std::string("LAYERED_SHADER node1\n{\n\tid 1\n") + body + "}\n";
    XModel text, back;
    EXPECT_TRUE(VRQTest::RoundTripsInBothForms(text, kHeader + chunks, chunks, TempPath("layers.vrq"), back))
        << log.All();
    ExpectLayersRegistered(*NodeCast<XLayeredShader>(back.FindNode("node1")));
}

TEST_F(LayeredShaderTest, SetNumLayersGrowsAndShrinksTheRegisteredInputs) {
    XModel model;
    auto* shader = NodeCast<XLayeredShader>(model.CreateNode(14));
    XBase* driver = model.CreateNode(10);
    shader->SetNumLayers(3);
    ExpectLayersRegistered(*shader);
    ASSERT_TRUE(shader->SetLayer(2, driver, driver, driver));
    // Index 8 is the first input of the third layer.
    XShadingInput* third = shader->GetInput(2 + 6);
    shader->SetNumLayers(2);
    ExpectLayersRegistered(*shader);
    // The dropped layer must also leave the input list, or that list would keep pointers to inputs
    // that no longer exist. The old pointer is compared here but not followed.
    for (uint32_t i = 0; i < shader->GetNumInputs(); ++i) EXPECT_NE(shader->GetInput(i), third);
    shader->SetNumLayers(3);
    ExpectLayersRegistered(*shader);
    // A layer that is dropped and grown again starts unconnected and does not get its old driver
    // back.
    EXPECT_EQ(shader->GetColourLayer(2), nullptr);
    EXPECT_EQ(shader->GetInput(2 + 6)->GetConnectedId(), 0u);
}

TEST_F(LayeredShaderTest, InvalidLayerIndicesAreRefused) {
    XModel model;
    auto* shader = NodeCast<XLayeredShader>(model.CreateNode(14));
    shader->SetNumLayers(1);
    // With one layer the sole valid index is 0. The setter reports failure through its result and
    // the getter through null, and each logs one error, which gives the count of 2.
    EXPECT_FALSE(shader->SetLayer(1, nullptr, nullptr, nullptr));
    EXPECT_EQ(shader->GetGlowLayer(1), nullptr);
    EXPECT_EQ(log.Count(kLogError, "invalid layer_index specified"), 2) << log.All();
}

TEST_F(LayeredShaderTest, IsTextureTakesOnlyZeroOrOne) {
    XModel model;
    auto* shader = NodeCast<XLayeredShader>(model.CreateNode(14));
    shader->SetIsTexture(1);
    EXPECT_TRUE(shader->GetIsTexture());
    // A value of 2 arrives while the flag is set and must not clear it.
    shader->SetIsTexture(2);
    EXPECT_TRUE(shader->GetIsTexture());
    shader->SetIsTexture(0);
    EXPECT_FALSE(shader->GetIsTexture());
}

TEST_F(LayeredShaderTest, DeathClearsOnlyTheLayerChannelsTheNodeDrives) {
    XModel model;
    auto* shader = NodeCast<XLayeredShader>(model.CreateNode(14));
    XBase* glow = model.CreateNode(10);
    XBase* other = model.CreateNode(13);
    shader->SetNumLayers(2);
    shader->SetLayer(0, other, other, other);
    shader->SetLayer(1, other, other, glow);
    // The death is announced to the nodes one by one, while the node itself stays in the model.
    // Its id is 2.
    for (const auto& entry : model.Nodes()) entry.second->NodeDeath(glow->GetId());
    // The other driver has id 3 and keeps its five channels. The glow of the second layer drops to
    // 0, and the layer itself stays in place.
    EXPECT_EQ(VRQTest::BodyOf(*shader), kSurfaceLines + "compositing_flag 0\ninputs 2\n" + LayerLines(3, 3, 3) + "\n" +
                                            LayerLines(3, 3, 0));
}

TEST_F(LayeredShaderTest, ClonesOwnTheirLayers) {
    XModel model;
    auto* shader = NodeCast<XLayeredShader>(model.CreateNode(14));
    XBase* driver = model.CreateNode(10);
    shader->SetNumLayers(2);
    // The first layer stays empty and the second has a gap in the middle, so the copy is checked
    // for unconnected channels as well as connected ones.
    shader->SetLayer(1, driver, nullptr, driver);
    shader->SetIsTexture(1);
    auto* copy = NodeCast<XLayeredShader>(shader->Clone());
    ASSERT_NE(copy, nullptr);
    // The text is taken before the source is changed, because it is compared with the copy again
    // at the end.
    std::string body = VRQTest::BodyOf(*shader);
    EXPECT_EQ(VRQTest::BodyOf(*copy), body);
    ExpectLayersRegistered(*copy);
    // Each shader has 8 inputs, and the 64 pairs must have different addresses. A shared input
    // would let a change in one shader show up in the other.
    for (uint32_t i = 0; i < copy->GetNumInputs(); ++i)
        for (uint32_t j = 0; j < shader->GetNumInputs(); ++j) EXPECT_NE(copy->GetInput(i), shader->GetInput(j));
    // What happens to the source (its layers dropped, its memory gone) leaves the copy as it was.
    shader->SetNumLayers(0);
    EXPECT_EQ(VRQTest::BodyOf(*copy), body);
}

TEST_F(LayeredShaderTest, OldIdListsOfUnequalLengthCreateNoLayer) {
    const std::string oldChannels =
        "\tambient_color 0 0 0 1 tex 0\n\tcolor 1 1 1 1 tex 0\n\tspecular_color 0 0 0 1 tex 0\n"
        "\tincandescence 0 0 0 1 tex 0\n\ttransparency 0 0 0 1 tex 0\n\tbump_map 0\n\tenv_map 0\n\thw_shader 0\n";
    XModel model;
    // The id lists belong to the version-3 layout, so the version must be in place before the body
    // is read.
    model.SetFileVersion(3);
    auto* shader = NodeCast<XLayeredShader>(model.CreateNode(14));
    // Each list starts with its count: two colours, one transparency, two glows. Entry i of the
    // three lists together describes layer i, so unequal lengths cannot be paired and the shader
    // stays without layers.
    EXPECT_FALSE(VRQTest::ReadBody(*shader, oldChannels +
                                                "\tcolour_inputs 2 4 5\n\ttransparency_inputs 1 6\n"
                                                "\tglow_inputs 2 7 8\n\tcompositing_flag 0\n"));
    EXPECT_TRUE(log.Has(kLogError, "Layered Shader inputs are invalid. Aborting the reading of the layered shader"));
    EXPECT_EQ(shader->GetNumLayers(), 0u);

    // The binary id arrays: counts 1, 1, 2.
    const auto u32 = VRQTest::BytesOfU32;
    auto record = [](const std::string& name) { return VRQTest::InputRecord(name, 0); };
    // The arrays follow the five records and four zero values: {4}, {6} and {7, 8}. The error
    // expected below is the one about layer inputs, so reading has to get past the records to
    // reach them.
    std::string bytes = VRQTest::BytesOfString("m") + u32(5) + record("a") + record("color") + record("b") + record("c") +
                        record("transparency") + u32(0) + u32(0) + u32(0) + u32(0) + u32(1) + u32(4) + u32(1) +
                        u32(6) + u32(2) + u32(7) + u32(8) + u32(0);
    // The text pass logged the same message, which would hide its absence in the binary pass.
    log.messages.clear();
    EXPECT_FALSE(VRQTest::ReadBinaryBody(*shader, bytes));
    EXPECT_TRUE(log.Has(kLogError, "Layered Shader inputs are invalid"));
    EXPECT_EQ(shader->GetNumLayers(), 0u);
}

TEST_F(LayeredShaderTest, LayerCountsSizeNothingTheFileHasNotBrought) {
    XModel model;
    auto* shader = NodeCast<XLayeredShader>(model.CreateNode(14));
    shader->SetNumLayers(2);
    std::string bytes = VRQTest::BinaryBodyOf(*shader);
    ASSERT_FALSE(bytes.empty());
    // Every cut fails and leaves only whole, registered layers behind.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        // A fresh node for each cut makes sure that the layers counted come from this read and not
        // from an earlier one.
        auto* read = NodeCast<XLayeredShader>(model.CreateNode(14));
        EXPECT_FALSE(VRQTest::ReadBinaryBody(*read, bytes.substr(0, cut))) << cut;
        EXPECT_LE(read->GetNumLayers(), 2u);
        ExpectLayersRegistered(*read);
    }
    // A count far beyond the bytes left is refused before any layer is made.
    const size_t countAt = bytes.size() - 2 * 88 - 4;
    // The bytes ff ff ff 7f, low byte first, are 2147483647 layers, while 2 * 88 = 176 bytes
    // follow. Reserving room for such a count before looking at what is left would exhaust memory.
    bytes.replace(countAt, 4, std::string("\xff\xff\xff\x7f", 4));
    auto* huge = NodeCast<XLayeredShader>(model.CreateNode(14));
    EXPECT_FALSE(VRQTest::ReadBinaryBody(*huge, bytes));
    EXPECT_EQ(huge->GetNumLayers(), 0u);

    // Text makes a layer only as its lines arrive.
    auto* text = NodeCast<XLayeredShader>(model.CreateNode(14));
    EXPECT_FALSE(VRQTest::ReadBody(*text, kSurfaceLines + "compositing_flag 0\ninputs 4000000000\n" + LayerLines(1, 2, 3)));
    // One layer's lines arrived. The second layer was made when its turn came, and it stays after
    // its first line is missing, with its three inputs registered.
    EXPECT_EQ(text->GetNumLayers(), 2u);
    ExpectLayersRegistered(*text);
}
