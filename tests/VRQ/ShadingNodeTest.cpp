// Shading inputs (text line, binary record, size), the vector text helpers, and
// the shading node's bookkeeping when nodes die or are deleted.
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {

// A surface shader whose colour is driven by the node colourId and whose transparency by transparencyId.
XSurfaceShader* Surface(XModel& model, uint32_t colourId, uint32_t transparencyId = 0) {
    // The links are set by reading text, which accepts any id whether or not the model has such a
    // node. An id of 0 leaves the input undriven.
    auto* surface = NodeCast<XSurfaceShader>(model.CreateNode(13));
    std::string body = "\thw_shader 0\n\tcolour 0.1 0.2 0.3 1 input " + std::to_string(colourId) +
                       "\n\ttransparency 0.5 0.5 0.5 1 input " + std::to_string(transparencyId) + "\n";
    EXPECT_TRUE(VRQTest::ReadBody(*surface, body));
    return surface;
}

} // namespace

class ShadingNodeTest : public LibraryTest {};

TEST_F(ShadingNodeTest, InputLinesTakeTheirIndentFromTheCaller) {
    XShadingInput colour("colour", XColour(0.65f, 0.65f, 0.65f, 1));
    XTextOut out;
    EXPECT_TRUE(colour.WriteChunk(out));
    XShadingInput glow("glow", 7);
    // The constructor's second argument is the connected id, which ends up behind "input"; the
    // colour is set separately.
    glow.SetColour(XColour(1, 0.5f, 0, 1));
    EXPECT_TRUE(glow.WriteChunk(out, "\t\t"));
    EXPECT_EQ(out.Text(), "\tcolour 0.65 0.65 0.65 1 input 0\n\t\tglow 1 0.5 0 1 input 7\n");

    XShadingInput read("glow");
    // Keys match in any case, but the input keeps its own spelling of the name instead of taking
    // over the one read.
    XTextIn in(std::string("GLOW 0.25 0.5 0.75 1 Input 9"));
    EXPECT_TRUE(read.ReadChunk(in));
    EXPECT_EQ(read.GetName(), "glow");
    EXPECT_EQ(read.GetConnectedId(), 9u);
    EXPECT_EQ(read.GetColour(), XColour(0.25f, 0.5f, 0.75f, 1));
}

TEST_F(ShadingNodeTest, InputLineMismatchesNameTheShadingNode) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"color 1 1 1 1 input 2", "Expected colour got color [ShadingNode:"},
        {"colour 1 1 1 1 tex 2", "Expected input got tex [ShadingNode:"},
    };
    // A fresh input per case keeps one failed read from affecting the next. The error quotes both
    // the expected and the found word.
    for (const auto& c : cases) {
        XShadingInput input("colour");
        XTextIn in{std::string(c.text)};
        EXPECT_FALSE(input.ReadChunk(in));
        EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
    }
    XShadingInput input("colour");
    XTextIn in{std::string("colour 1 1 x 1 input 2")};
    EXPECT_FALSE(input.ReadChunk(in));
}

// A record stored under another name than the input's own would be written as a text key the
// reader refuses: the binary reader refuses it too (case aside, as the text reader compares keys).
TEST_F(ShadingNodeTest, RecordsHoldIdColourAndNameAndReadingChecksTheName) {
    XShadingInput colour("colour", 3);
    colour.SetColour(XColour(1, 2, 3, 4));
    // 4 bytes of id, 16 for four colour floats, 2 for the name's length and 6 for its letters make
    // 28. The id therefore sits at offset 0, low byte first, and the name's length at offset 20,
    // with no terminator after the letters.
    EXPECT_EQ(colour.GetDataSize(), 28u);
    std::string bytes = VRQTest::BytesWrittenBy([&](XFileIO& io) { return colour.DoData(io); });
    ASSERT_EQ(bytes.size(), 28u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\3\0\0\0", 4));
    EXPECT_EQ(bytes.substr(20), std::string("\6\0colour", 8));

    XShadingInput other("glow");
    EXPECT_FALSE(VRQTest::ReadBytesWith(bytes, [&](XFileIO& io) { return other.DoData(io); }));
    EXPECT_TRUE(log.Has(kLogError, "The shading input \"glow\" is stored under the name \"colour\"")) << log.All();
    XShadingInput upper("COLOUR");
    EXPECT_TRUE(VRQTest::ReadBytesWith(bytes, [&](XFileIO& io) { return upper.DoData(io); }));
    EXPECT_EQ(upper.GetName(), "COLOUR");
    XShadingInput read("colour");
    EXPECT_TRUE(VRQTest::ReadBytesWith(bytes, [&](XFileIO& io) { return read.DoData(io); }));
    EXPECT_EQ(read.GetName(), "colour");
    EXPECT_EQ(read.GetConnectedId(), 3u);
    EXPECT_EQ(read.GetColour(), XColour(1, 2, 3, 4));
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        XShadingInput shorter("glow");
        EXPECT_FALSE(VRQTest::ReadBytesWith(bytes.substr(0, cut), [&](XFileIO& io) { return shorter.DoData(io); }));
    }
}

TEST_F(ShadingNodeTest, VectorHelpersWriteSingleBlanksAndReadThreeOrFour) {
    XTextOut out;
    WriteVector3(out, XVector3(1, 2.5f, 0));
    out << '|';
    WriteVector4(out, XColour(0.65f, 1, 0, 0.5f));
    out << '|';
    WriteVector4(out, XQuaternion(0, 0, 0, 1));
    EXPECT_EQ(out.Text(), "1 2.5 0|0.65 1 0 0.5|0 0 0 1");

    // Ten numbers feed three reads: 4 5 6 go to the vector and 1 2 3 4 to the colour. That leaves
    // 5 6 7 for the quaternion, which needs four, so the last read fails.
    XTextIn in(std::string("4 5 6 1 2 3 4 5 6 7"));
    XVector3 v;
    // A value other than 0 beforehand shows that reading three numbers also resets w.
    v.w = 9;
    XColour c;
    XQuaternion q;
    EXPECT_TRUE(ReadVector3(in, v).Good());
    EXPECT_TRUE(ReadVector4(in, c).Good());
    EXPECT_EQ(v.x, 4);
    EXPECT_EQ(v.z, 6);
    EXPECT_EQ(v.w, 0);
    EXPECT_EQ(c, XColour(1, 2, 3, 4));
    EXPECT_FALSE(ReadVector4(in, q).Good());
}

TEST_F(ShadingNodeTest, DeathClearsEveryInputTheDyingNodeDrives) {
    XModel model;
    XBase* texture = model.CreateNode(18);
    XSurfaceShader* first = Surface(model, texture->GetId(), texture->GetId());
    XSurfaceShader* second = Surface(model, texture->GetId());
    XSurfaceShader* other = Surface(model, 99);
    // The death is announced to the whole model, including nodes that never used the texture, and
    // the answer is true for them too.
    for (const auto& entry : model.Nodes()) EXPECT_TRUE(entry.second->NodeDeath(texture->GetId()));
    for (XSurfaceShader* surface : {first, second}) {
        EXPECT_EQ(surface->GetInput(0)->GetConnectedId(), 0u);
        EXPECT_EQ(surface->GetInput(1)->GetConnectedId(), 0u);
        // Only the link is cut: the input falls back on the colour it was read with.
        EXPECT_EQ(surface->GetInput(0)->GetColour(), XColour(0.1f, 0.2f, 0.3f, 1));
    }
    EXPECT_EQ(other->GetInput(0)->GetConnectedId(), 99u);
}

TEST_F(ShadingNodeTest, PreDeleteCollectsDrivenMaterialsNoOtherNodeUses) {
    XModel model;
    XBase* alone = model.CreateNode(10);
    XBase* shared = model.CreateNode(10);
    XBase* texture = model.CreateNode(18);
    // The first material is driven into this surface alone. The second also drives the next
    // surface, so deleting this one must leave it in place.
    XSurfaceShader* deleted = Surface(model, alone->GetId(), shared->GetId());
    Surface(model, shared->GetId());
    // Inputs driven by what is no material add nothing.
    XSurfaceShader* byTexture = Surface(model, texture->GetId());

    // One reference comes from the first surface's transparency, one from the second surface's
    // colour. Passing a node's id leaves that node's references out, so 2 becomes 1, which still
    // means that somebody else needs the material.
    EXPECT_EQ(NodeCast<XShadingNode>(shared)->CountInputReferences(), 2u);
    EXPECT_EQ(NodeCast<XShadingNode>(shared)->CountInputReferences(deleted->GetId()), 1u);

    // The expected set follows kDeleteUnsharedMaterials alone: with that bit the unshared material
    // is collected, with the other bits it is not.
    const struct {
        uint32_t flags;
        XIdSet expected;
    } cases[] = {
        {0xffffffffu, {alone->GetId()}},
        {kDeleteUnsharedMaterials, {alone->GetId()}},
        {kDeleteTextureInputs, {}},
        {0xffffffffu & ~(kDeleteUnsharedMaterials | kDeleteTextureInputs), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // Set adds to the flags already there, so all bits are cleared first to keep the cases
        // independent.
        model.GetDeleteFlags().Clear(0xffffffffu);
        model.GetDeleteFlags().Set(c.flags);
        XIdSet ids;
        deleted->PreDelete(ids);
        EXPECT_EQ(ids, c.expected);
        // The driver here is a texture of kind 18, so the set stays empty even with all flags on.
        XIdSet none;
        byTexture->PreDelete(none);
        EXPECT_TRUE(none.empty());
    }
}
