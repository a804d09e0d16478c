// The texture base, bump map and environment maps: bodies in both forms, image
// slots and their setters, short slot arrays from binary files, node death and
// copies, and the texts the exporter writes.
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::BodyOf;
using VRQTest::kHeader;
using VRQTest::LibraryTest;

namespace {

const auto u32 = VRQTest::BytesOfU32;

// A binary body: the node part, the slot ids, then what the kind adds.
std::string TextureBytes(const std::string& name, uint32_t id, std::initializer_list<uint32_t> slots,
                         const std::string& tail = "") {
    // The slot count stands before the slot ids, so a test can give a node more or fewer slots
    // than its kind has. The tail must hold the kind's own fields in the order they are read,
    // since nothing here labels them.
    std::string bytes = VRQTest::BytesOfString(name) + u32(id) + u32(static_cast<uint32_t>(slots.size()));
    for (uint32_t slot : slots) bytes += u32(slot);
    return bytes + tail;
}

// Takes six ids parted by single spaces, in the face order below. Fewer than six throws: after the
// last id the position is npos, and substr from there is out of range.
std::string FaceLines(const std::string& ids) {
    std::string lines;
    size_t at = 0;
    for (const char* face : {"left", "right", "top", "bottom", "front", "back"}) {
        size_t end = ids.find(' ', at);
        lines += std::string("\t") + face + " " + ids.substr(at, end - at) + "\n";
        // With "1 2 3 4 5 6" the first space is at 1, so the next id starts at 2. After the last
        // id find gives npos, which is kept as it is, because npos + 1 would wrap to 0 and start
        // again at the first id.
        at = end == std::string::npos ? end : end + 1;
    }
    return lines;
}

std::string Chunk(const std::string& keyword, const std::string& name, uint32_t id, const std::string& body) {
    return keyword + " " + name + "\n{\n\tid " + std::to_string(id) + "\n" + body + "}\n";
}

// Six 2D texture nodes, ids 1 to 6.
std::string Texture2DChunks() {
    // Each image is id - 1, so node 1 has image 0, meaning none, and node 6 refers to node 5. The
    // references are there to be carried through a round trip.
    std::string chunks;
    for (uint32_t id = 1; id <= 6; ++id)
        chunks += Chunk("TEXTURE_2D", "file" + std::to_string(id), id,
                        "\timage " + std::to_string(id - 1) +
                            "\n\ttranslate_frame 0 0\n\trotate_frame 0\n\tmirror_u 0\n\tmirror_v 0\n\tstagger 0\n"
                            "\twrap_u 1\n\twrap_v 1\n\trepeat_uv 1 1\n\toffset_uv 0 0\n\trotate_uv 0\n\tnoise_uv 0 0\n"
                            "\tfile_texture_name \"f.png\"\n\tfilter_type 0\n\tfilter_amount 1\n\tpre_filter 0\n"
                            "\tpre_filter_radius 2\n");
    return chunks;
}

} // namespace

class TextureTest : public LibraryTest {};

TEST_F(TextureTest, NewNodesWriteTheirBodiesAndSizes) {
    XModel model;
    // The extra bytes begin with the 4-byte slot count. A plain texture adds no slots; a bump map
    // adds one slot and its depth; a cube map adds six slots (24), the placement (4) and one byte
    // for dynamic; a sphere map adds one slot and the placement.
    const struct {
        int type;
        const char* body;
        uint32_t extra;  // bytes after the node part
    } cases[] = {
        {2, "", 4},
        {3, "\tbump_depth 0\n\ttexture_id 0\n", 4 + 4 + 4},
        {5, "\tdynamic 0\n\tplacement 0\n\tleft 0\n\tright 0\n\ttop 0\n\tbottom 0\n\tfront 0\n\tback 0\n", 4 + 24 + 4 + 1},
        {6, "\timage 0\n\tplacement 0\n", 4 + 4 + 4},
    };
    for (const auto& c : cases) {
        XBase* node = model.CreateNode(c.type);
        ASSERT_NE(node, nullptr) << c.type;
        EXPECT_EQ(BodyOf(*node), c.body) << c.type;
        // The node part holds the name, whose length varies from node to node, so its size is
        // measured for this node and the extra bytes are added to it.
        uint32_t bare = 0;
        VRQTest::BareBodyOf<XBase>(model, node->Name(), &bare);
        EXPECT_EQ(node->GetDataSize(), bare + c.extra) << c.type;
        EXPECT_EQ(node->HasFn(2), node);
        EXPECT_EQ(node->HasFn(168), node);
    }
    // Kind 4 cannot be created, yet a node created as 6 answers to it: it is a base that other
    // kinds build on. Kind 5 is not a base of 6, so asking a sphere map for it gives null.
    EXPECT_EQ(model.CreateNode(4), nullptr);
    XBase* sphere = model.CreateNode(6);
    EXPECT_EQ(sphere->HasFn(4), sphere);
    EXPECT_EQ(sphere->HasFn(5), nullptr);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
}

TEST_F(TextureTest, EveryKindRoundTripsInBothForms) {
    const std::string chunks =
        Texture2DChunks() + Chunk("BUMP_MAP", "bump", 8, "\tbump_depth 0.5\n\ttexture_id 2\n") +
        Chunk("CUBE_MAP", "cube", 9, "\tdynamic 0\n\tplacement 12\n" + FaceLines("1 2 3 4 5 6")) +
        Chunk("CUBE_MAP", "dynamicCube", 10, "\tdynamic 1\n\tplacement 12\n") + Chunk("TEXTURE", "plain", 7, "") +
        Chunk("SPHERE_MAP", "sphere", 11, "\timage 3\n\tplacement 12\n");
    XModel model, back;
    ASSERT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + chunks, chunks, TempPath("textures.vrq"), back))
        << log.All();
    auto* cube = NodeCast<XCubeMap>(back.FindNode(9u));
    ASSERT_NE(cube, nullptr);
    XTexPlacement2D* faces[] = {cube->GetLeft(), cube->GetRight(), cube->GetTop(),
                                cube->GetBottom(), cube->GetFront(), cube->GetBack()};
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(faces[i], back.FindNode(i + 1)) << i;
    // The file says placement 12, but no chunk has that id, so the getter finds no node. The id
    // itself must still be kept, because the expected chunks say placement 12 again.
    EXPECT_EQ(cube->GetPlacement(), nullptr);
    auto* bump = NodeCast<XBumpMap>(back.FindNode(8u));
    EXPECT_EQ(bump->GetBumpDepth(), 0.5f);
    // The value written as texture_id is the one GetPlacement returns for a bump map; it lies in
    // the map's texture slot.
    EXPECT_EQ(bump->GetPlacement(), back.FindNode(2u));
    EXPECT_EQ(NodeCast<XSphereMap>(back.FindNode(11u))->GetImage(), back.FindNode(3u));
}

TEST_F(TextureTest, PlainTextureSlotsTravelOnlyInBinary) {
    XModel model;
    XBase* plain = model.CreateNode(2);
    model.SetNodeName(plain, "plain");
    XBase* image = model.CreateNode(89);
    // Three slots: a real image, an empty one and id 77, which no node has. All three count
    // towards GetNumTextures, but the last two give null, as does index 3 past the end.
    ASSERT_TRUE(VRQTest::ReadBinaryBody(*plain, TextureBytes("plain", plain->GetId(), {image->GetId(), 0, 77})));
    auto* texture = NodeCast<XTexture>(plain);
    EXPECT_EQ(texture->GetNumTextures(), 3u);
    EXPECT_EQ(texture->GetTexture2D(0), image);
    EXPECT_EQ(texture->GetTexture2D(1), nullptr);
    EXPECT_EQ(texture->GetTexture2D(2), nullptr);
    EXPECT_EQ(texture->GetTexture2D(3), nullptr);
    EXPECT_EQ(BodyOf(*plain), "");

    XModel back;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("plain.vrq"), back), 0) << log.All();
    EXPECT_EQ(NodeCast<XTexture>(back.FindNode("plain"))->GetNumTextures(), 3u);
    XModel text;
    ASSERT_EQ(VRQTest::ReadText(text, VRQTest::AsciiOf(model)), 0) << log.All();
    // The text body of a plain texture has no line for its slots, so a model read from text starts
    // with none, where the binary copy above kept all three.
    EXPECT_EQ(NodeCast<XTexture>(text.FindNode("plain"))->GetNumTextures(), 0u);
}

TEST_F(TextureTest, DynamicCubeMapKeepsItsFacesOnlyInBinary) {
    XModel model;
    auto* cube = NodeCast<XCubeMap>(model.CreateNode(5));
    model.SetNodeName(cube, "cube");
    XBase* placement = model.CreateNode(90);
    XBase* left = model.CreateNode(89);
    XBase* back = model.CreateNode(89);
    ASSERT_TRUE(cube->SetLeft(left) && cube->SetBack(back) && cube->SetPlacement(placement));
    cube->SetDynamic(true);
    // With dynamic 1 the text ends after the placement, and left and back are left out although
    // both are set. The reader has to stop at the same point, or it would take the next chunk for
    // a face line.
    EXPECT_EQ(BodyOf(*cube), "\tdynamic 1\n\tplacement " + std::to_string(placement->GetId()) + "\n");

    XModel binary;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("cube.vrq"), binary), 0) << log.All();
    auto* read = NodeCast<XCubeMap>(binary.FindNode("cube"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->GetDynamic());
    // The nodes read back belong to another model, so ids are compared here and not pointers.
    EXPECT_EQ(read->GetLeft()->GetId(), left->GetId());
    EXPECT_EQ(read->GetBack()->GetId(), back->GetId());
    EXPECT_EQ(read->GetPlacement()->GetId(), placement->GetId());

    XModel text;
    ASSERT_EQ(VRQTest::ReadText(text, VRQTest::AsciiOf(model)), 0) << log.All();
    auto* fromText = NodeCast<XCubeMap>(text.FindNode("cube"));
    EXPECT_EQ(fromText->GetLeft(), nullptr);
    EXPECT_EQ(fromText->GetBack(), nullptr);
    EXPECT_EQ(fromText->GetPlacement()->GetId(), placement->GetId());
}

TEST_F(TextureTest, SettersTakeWhatTheirSlotsHold) {
    XModel model;
    auto* cube = NodeCast<XCubeMap>(model.CreateNode(5));
    auto* sphere = NodeCast<XSphereMap>(model.CreateNode(6));
    auto* bump = NodeCast<XBumpMap>(model.CreateNode(3));
    XBase* image = model.CreateNode(89);
    XBase* other = model.CreateNode(90);

    ASSERT_TRUE(cube->SetLeft(image));
    // A node of the wrong kind is refused and the old face stays in place. Null is accepted and
    // empties the slot. A cube map has slots 0 to 5, so index 6 is refused even for a good image.
    EXPECT_FALSE(cube->SetLeft(other));
    EXPECT_EQ(cube->GetLeft(), image);
    EXPECT_FALSE(cube->SetTexture2D(image, 6));
    EXPECT_TRUE(cube->SetLeft(nullptr));
    EXPECT_EQ(cube->GetLeft(), nullptr);

    ASSERT_TRUE(sphere->SetImage(image));
    EXPECT_EQ(sphere->GetImage(), image);
    // Another kind of node empties the image and still succeeds.
    EXPECT_TRUE(sphere->SetImage(other));
    EXPECT_EQ(sphere->GetImage(), nullptr);

    // Unlike the sphere map's image, which a wrong kind empties, the bump map's placement refuses
    // such a node and keeps its old one. A caller must not expect one rule for all the setters.
    EXPECT_TRUE(bump->SetPlacement(image));
    EXPECT_FALSE(bump->SetPlacement(other));
    EXPECT_EQ(bump->GetPlacement(), image);

    // An environment map's placement may be any node.
    EXPECT_TRUE(sphere->SetPlacement(cube));
    EXPECT_EQ(sphere->GetPlacement(), cube);
    EXPECT_TRUE(sphere->SetPlacement(nullptr));
    EXPECT_EQ(sphere->GetPlacement(), nullptr);
}

// A binary body may carry fewer slots than the kind has: nothing reads past
// them, text gets 0 for each missing one, and setters of a missing slot fail.
TEST_F(TextureTest, ShortSlotArraysFromBinaryFilesAreWrittenWithZeros) {
    XModel model;
    XBase* image = model.CreateNode(89);
    const uint32_t imageId = image->GetId();
    // The tails follow each kind's order: a float depth for the bump map, a placement id for the
    // sphere map, and a placement id plus the dynamic byte for the cube map. The zero byte is
    // built with a length, since a "\0" literal would add nothing.
    const struct {
        int type;
        std::initializer_list<uint32_t> slots;
        std::string tail;
        std::string body;
    } cases[] = {
        {3, {}, VRQTest::BytesOfF32(2), "\tbump_depth 2\n\ttexture_id 0\n"},
        {6, {}, u32(0), "\timage 0\n\tplacement 0\n"},
        {5, {imageId, imageId}, u32(0) + std::string(1, '\0'),
         "\tdynamic 0\n\tplacement 0\n" + FaceLines(std::to_string(imageId) + " " + std::to_string(imageId) + " 0 0 0 0")},
    };
    for (const auto& c : cases) {
        auto* texture = NodeCast<XTexture>(model.CreateNode(c.type));
        ASSERT_TRUE(VRQTest::ReadBinaryBody(*texture, TextureBytes(texture->Name(), texture->GetId(), c.slots, c.tail)))
            << c.type << log.All();
        EXPECT_EQ(texture->GetNumTextures(), c.slots.size());
        EXPECT_EQ(BodyOf(*texture), c.body) << c.type;
        EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
        // The number of slots read is also the index of the first missing one: 0 for the bump and
        // sphere maps, 2 for the cube map, whose left and right were given.
        const uint32_t missing = static_cast<uint32_t>(c.slots.size());
        EXPECT_EQ(texture->GetTexture2D(missing), nullptr);
        EXPECT_FALSE(texture->SetTexture2D(image, missing));
        // A text read fills the slots again.
        ASSERT_TRUE(VRQTest::ReadBody(*texture, c.body)) << c.type;
        // Reading text gives the texture the full number of slots of its kind, so the setter that
        // failed a few lines above now succeeds on the same index.
        EXPECT_GT(texture->GetNumTextures(), missing);
        EXPECT_TRUE(texture->SetTexture2D(image, missing));
    }
    auto* cube = NodeCast<XCubeMap>(model.CreateNode(5));
    ASSERT_TRUE(VRQTest::ReadBinaryBody(*cube, TextureBytes(cube->Name(), cube->GetId(), {imageId}, u32(0) + "\1")));
    // Only slot 0 was read, so back, which is slot 5, cannot be set and reads as null, while left
    // still works.
    EXPECT_FALSE(cube->SetBack(image));
    EXPECT_EQ(cube->GetBack(), nullptr);
    EXPECT_EQ(cube->GetLeft(), image);
}

TEST_F(TextureTest, DeathClearsThePlacementAloneOrTheFirstMatchingSlot) {
    XModel model;
    auto* cube = NodeCast<XCubeMap>(model.CreateNode(5));
    XBase* shared = model.CreateNode(89);
    XBase* other = model.CreateNode(89);
    ASSERT_TRUE(cube->SetLeft(shared) && cube->SetTop(shared) && cube->SetRight(other));
    // NodeDeath is called directly and the nodes stay in the model, so a getter that gives null
    // shows that the slot was cleared and not just that the lookup failed. Left comes before top,
    // so left is emptied and top keeps the same node.
    EXPECT_TRUE(cube->NodeDeath(shared->GetId()));
    EXPECT_EQ(cube->GetLeft(), nullptr);
    EXPECT_EQ(cube->GetTop(), shared);
    EXPECT_EQ(cube->GetRight(), other);

    // The node that is both the placement and a face: only the placement goes.
    ASSERT_TRUE(cube->SetPlacement(other));
    EXPECT_TRUE(cube->NodeDeath(other->GetId()));
    EXPECT_EQ(cube->GetPlacement(), nullptr);
    EXPECT_EQ(cube->GetRight(), other);
    // The first call cleared only the placement. A second call with the same id is needed to reach
    // the face, because one call clears one reference.
    EXPECT_TRUE(cube->NodeDeath(other->GetId()));
    EXPECT_EQ(cube->GetRight(), nullptr);

    auto* bump = NodeCast<XBumpMap>(model.CreateNode(3));
    ASSERT_TRUE(bump->SetPlacement(shared));
    // NodeDeath returns true even when the dead node is not referenced, so its result does not
    // tell whether a slot was cleared.
    EXPECT_TRUE(bump->NodeDeath(other->GetId()));
    EXPECT_EQ(bump->GetPlacement(), shared);
    EXPECT_TRUE(bump->NodeDeath(shared->GetId()));
    EXPECT_EQ(bump->GetPlacement(), nullptr);
}

TEST_F(TextureTest, ClonesCopyFromTheMostDerivedKindDown) {
    XModel model;
    auto* cube = NodeCast<XCubeMap>(model.CreateNode(5));
    auto* bump = NodeCast<XBumpMap>(model.CreateNode(3));
    XBase* image = model.CreateNode(89);
    XBase* placement = model.CreateNode(90);
    ASSERT_TRUE(cube->SetFront(image) && cube->SetPlacement(placement));
    cube->SetDynamic(true);
    ASSERT_TRUE(bump->SetPlacement(image));
    bump->SetBumpDepth(0.25f);
    for (XBase* source : {static_cast<XBase*>(cube), static_cast<XBase*>(bump)}) {
        XBase* copy = source->Clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetApiType(), source->GetApiType());
        EXPECT_EQ(BodyOf(*copy), BodyOf(*source));
        // A clone has its own name and id, so both are skipped before comparing: 2 bytes of string
        // length, the characters of the name and 4 bytes of id. What follows must match byte for
        // byte.
        EXPECT_EQ(VRQTest::BinaryBodyOf(*copy).substr(2 + copy->Name().size() + 4),
                  VRQTest::BinaryBodyOf(*source).substr(2 + source->Name().size() + 4));
    }
}

TEST_F(TextureTest, MismatchesNameTheKindAndCutBodiesFail) {
    XModel model;
    // Keys are expected in a fixed order. With dynamic 0 all six faces must follow, so a cube map
    // that goes from left to top fails at right. The log line gives the expected key, the key
    // found and the kind.
    const struct {
        int type;
        std::string body;
        const char* message;
    } cases[] = {
        {3, "\tdepth 1\n", "Expected bump_depth got depth [BumpMap:"},
        {3, "\tbump_depth 1\n\ttexture 2\n", "Expected texture_id got texture [BumpMap:"},
        {5, "\tdynamic 0\n\tplacement 0\n\tleft 0\n\ttop 0\n", "Expected right got top [CubeMap:"},
        {6, "\tplacement 0\n", "Expected image got placement [SphereMap:"},
        {6, "\timage 1\n\tplace 0\n", "Expected placement got place [SphereMap:"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(VRQTest::ReadBody(*model.CreateNode(c.type), c.body));
        EXPECT_TRUE(log.Has(kLogError, c.message)) << c.message << "\n" << log.All();
    }
    // A value that is not a number fails too.
    EXPECT_FALSE(VRQTest::ReadBody(*model.CreateNode(3), "\tbump_depth deep\n\ttexture_id 0\n"));

    for (int type : {3, 5, 6}) {
        XBase* node = model.CreateNode(type);
        const std::string body = BodyOf(*node);
        // Each cut ends just before a line break and drops all later lines. The condition leaves
        // out the final line break, since a body that lacks only that has all its values.
        for (size_t cut = body.find('\n'); cut + 1 < body.size(); cut = body.find('\n', cut + 1))
            EXPECT_FALSE(VRQTest::ReadBody(*model.CreateNode(type), body.substr(0, cut))) << type << " " << cut;
        const std::string bytes = VRQTest::BinaryBodyOf(*node);
        // Every proper prefix of the bytes must fail, from the empty one to the one that lacks
        // just the last byte.
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(VRQTest::ReadBinaryBody(*model.CreateNode(type), bytes.substr(0, cut))) << type << " " << cut;
    }
    // A slot count beyond the bytes left sizes nothing.
    XBase* plain = model.CreateNode(2);
    // The count claims 0x7fffffff slots while only 4 bytes follow. It has to be compared with the
    // bytes left before the slot array is sized.
    std::string huge = VRQTest::BytesOfString(plain->Name()) + u32(plain->GetId()) + u32(0x7fffffff) + u32(1);
    EXPECT_FALSE(VRQTest::ReadBinaryBody(*plain, huge));
    EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write")) << log.All();
}

// The bodies as the exporter writes them load and convert to binary.
TEST_F(TextureTest, ExportedChunksLoadAndConvert) {
    const std::string text =
        kHeader + Texture2DChunks() +
        "BUMP_MAP bump1\n{\n\tid 7\n\tbump_depth 0\n\ttexture_id 0\n}\n"
        "BUMP_MAP bump2\n{\n\tid 8\n\tbump_depth 1.5\n\ttexture_id 1\n}\n"
        "CUBE_MAP envCube1\n{\n\tid 9\n\tdynamic 0\n\tplacement 0\n\tleft 1\n\tright 2\n\ttop 0\n\tbottom 0\n"
        "\tfront 5\n\tback 6\n}\n"
        "CUBE_MAP envCube2\n{\n\tid 10\n\tdynamic 1\n\tplacement 12\n}\n"
        "SPHERE_MAP envSphere1\n{\n\tid 11\n\timage 3\n\tplacement 12\n}\n"
        "LAYERED_TEXTURE layeredTexture1\n{\n\tid 13\n\tinputs 2\n\t\ttexture 1 0 0 1  input 1 mode over\n"
        "\t\ttexture 0.5 0.5 0.5 0.25  input 0 mode multiply\n}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    EXPECT_EQ(NodeCast<XCubeMap>(model.FindNode(9u))->GetFront(), model.FindNode(5u));
    EXPECT_TRUE(NodeCast<XCubeMap>(model.FindNode(10u))->GetDynamic());
    EXPECT_EQ(NodeCast<XBumpMap>(model.FindNode(8u))->GetBumpDepth(), 1.5f);
    auto* layered = NodeCast<XLayeredTexture>(model.FindNode(13u));
    ASSERT_NE(layered, nullptr);
    EXPECT_EQ(layered->GetNumLayers(), 2u);
    // Layers keep the order of the file: layer 0 is the "over" line and layer 1 the "multiply"
    // line.
    EXPECT_EQ(layered->GetMode(1), XLayeredTexture::kMultiply);
    XModel back;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("exported.vrq"), back), 0) << log.All();
    // The model read from text and the one that went on through a binary file must write the same
    // chunks, so the conversion may lose nothing that text can show.
    EXPECT_EQ(VRQTest::ChunksOf(back), VRQTest::ChunksOf(model));
    EXPECT_TRUE(VRQTest::SizesMatchBytes(back));
}
