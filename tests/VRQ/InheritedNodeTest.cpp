// INHERITED_NODE definitions: both forms, the nodes of their types in both
// forms, refused definitions, and node creation from a chunk type.
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;
using VRQTest::ReadFile;
using VRQTest::WriteFile;

namespace {
using VRQTest::kHeader;
// 24 characters and two zero bytes. The zeros are appended separately because a string built from
// a plain literal would end at the first one.
const std::string kBinaryHeader = std::string("|VRQ_004B#0000#00000000|") + std::string(2, '\0');

// Low byte first: 0xD000 becomes 00 D0. The brace list keeps zero bytes as characters.
std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}
// A binary chunk as the tests expect it: a 2-byte type, two zero bytes and a 4-byte size that
// counts these 8 bytes as well as the body.
std::string Chunk(uint16_t type, const std::string& body) {
    return Le16(type) + std::string(2, '\0') + Le32(static_cast<uint32_t>(8 + body.size())) + body;
}
// Chunk type 4096 marks a definition. Its body is the base type in 4 bytes, the header length in 2
// and the header itself, with no closing zero.
std::string DefinitionChunk(uint32_t baseType, const std::string& header) {
    return Chunk(4096, Le32(baseType) + Le16(static_cast<uint16_t>(header.size())) + header);
}
// The smallest node: name length, name and id. It suits base types whose nodes add no fields of
// their own, such as type 18 used here.
std::string NodeChunk(uint16_t type, const std::string& name, uint32_t id) {
    return Chunk(type, Le16(static_cast<uint16_t>(name.size())) + name + Le32(id));
}
std::string Definition(const std::string& base, const std::string& header) {
    return "INHERITED_NODE\n{\n\tbase_type " + base + "\n\theader " + header + "\n}\n";
}

// Laid out exactly as the writer prints it, because the saved text is compared with this string
// whole. The second node carries an extra attribute and a connection from node 4, to show that a
// node of a defined type keeps these like a built-in one.
const std::string kScene = kHeader + Definition("HW_SHADER", "MY_SHADER") + Definition("LOCATOR", "MY_LOCATOR") +
                           "MY_SHADER plain\n{\n\tid 4\n}\n"
                           "MY_SHADER tagged\n{\n\tid 5\n"
                           "\tEXTRA_ATTRIBUTES\n\t{\n\t\tnote string \"x\"\n\t\tlevel int 3\n\t}\n"
                           "\tCONNECTIONS\n\t{\n\t\tATTR level 0\n\t\t{\n\t\t\tinput 4 out\n\t\t\toutput 0\n\t\t}\n\t}\n"
                           "}\n";
} // namespace

class InheritedNodeTest : public LibraryTest {};

TEST_F(InheritedNodeTest, NodesOfADefinitionSurviveBothForms) {
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kScene), 0) << log.All();
    ASSERT_EQ(model.InheritedNodes().Size(), 2u);
    XInheritedNode* shader = model.InheritedNodes()[0];
    // A definition's type id is 0xD000 plus its index in the model, so the second one gets 0xD001.
    EXPECT_EQ(shader->GetTypeId(), 0xD000);
    EXPECT_EQ(model.InheritedNodes()[1]->GetTypeId(), 0xD001);
    XBase* plain = model.FindNode("plain");
    ASSERT_NE(plain, nullptr);
    // A node of a defined type has two sides: its API type is that of the base, 18 for HW_SHADER,
    // and the inherited link tells which definition it came from.
    EXPECT_EQ(plain->GetApiType(), 18);
    EXPECT_EQ(plain->GetInheritedType(), shader);
    EXPECT_EQ(VRQTest::AsciiOf(model), kScene);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));

    std::string path = TempPath("inherited.vrq");
    XModel second;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, path, second), 0) << log.All();
    std::string bytes = ReadFile(path);
    EXPECT_NE(bytes.find(DefinitionChunk(18, "MY_SHADER")), std::string::npos);
    // The binary chunk must carry 0xD000 and not the base type 18, or a reload would give a plain
    // HW_SHADER with no link to its definition.
    EXPECT_NE(bytes.find(NodeChunk(0xD000, "plain", 4)), std::string::npos);
    EXPECT_EQ(VRQTest::AsciiOf(second), kScene);
    ASSERT_NE(second.FindNode("tagged"), nullptr);
    // The link must lead to the definition in the second model, not to the one in the model that
    // was saved.
    EXPECT_EQ(second.FindNode("tagged")->GetInheritedType(), second.InheritedNodes()[0]);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(second));
}

TEST_F(InheritedNodeTest, RefusedDefinitionsEndTheLoad) {
    struct Case {
        const char* name;
        std::string definition;
        const char* message; // null: refused without a message
    };
    // A definition has no name, hence the empty quotes in the first message. The base must be
    // given by its chunk keyword, and the header may not be a keyword that built-in nodes use.
    const Case cases[] = {
        {"type name instead of keyword", Definition("hwShader", "MY_SHADER"),
         "XModel::ReadAscii : the INHERITED_NODE chunk \"\" at offset 25 cannot be read"},
        {"reserved header", Definition("HW_SHADER", "BONE"), "The inherited node type cannot use a reserved chunk name"},
        {"misspelt key", "INHERITED_NODE\n{\n\tbase HW_SHADER\n\theader X\n}\n",
         "Expected base_type got base [InheritedNode:"},
        {"missing closing brace", "INHERITED_NODE\n{\n\tbase_type HW_SHADER\n\theader X\n]\n",
         "Expected } got ] [InheritedNode:"},
    };
    for (const Case& c : cases) {
        log.messages.clear();
        XModel model;
        // A valid node follows the bad definition. Result 4 and the absence of that node show that
        // the load stops there and does not skip ahead.
        EXPECT_EQ(VRQTest::ReadText(model, kHeader + c.definition + "HW_SHADER after\n{\n\tid 1\n}\n"), 4) << c.name;
        EXPECT_EQ(model.InheritedNodes().Size(), 0u) << c.name;
        EXPECT_EQ(model.FindNode("after"), nullptr) << c.name;
        EXPECT_TRUE(log.Has(kLogError, c.message)) << c.name << "\n" << log.All();
    }
}

TEST_F(InheritedNodeTest, HeaderOfAReadChunkKindStaysThatChunk) {
    XModel model;
    // NEW_NODE is a chunk word with a meaning of its own to the reader. As a header it is accepted
    // and still takes index 0, so SPARE becomes 0xD001; dropping it would shift the types of the
    // definitions after it.
    std::string text = kHeader + Definition("HW_SHADER", "NEW_NODE") + Definition("LOCATOR", "SPARE") +
                       "SPARE s\n{\n\tid 2\n}\n";
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    ASSERT_EQ(model.InheritedNodes().Size(), 2u);
    EXPECT_EQ(model.InheritedNodes()[0]->GetHeader(), "NEW_NODE");
    ASSERT_NE(model.FindNode("s"), nullptr);
    EXPECT_EQ(model.FindNode("s")->GetApiType(), 49);
    EXPECT_EQ(model.FindNode("s")->GetInheritedType()->GetTypeId(), 0xD001);
}

TEST_F(InheritedNodeTest, BinaryDefinitionChunkIsHeaderLengthPlus14) {
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kHeader + Definition("HW_SHADER", "SEVEN_7")), 0) << log.All();
    XInheritedNode* definition = model.InheritedNodes()[0];
    // 8 bytes of chunk header, 4 of base type, 2 of length and 7 for "SEVEN_7" make 21.
    EXPECT_EQ(definition->GetDataSize(), 21u);
    std::string path = TempPath("definition.vrq");
    // Save writes the binary form when this flag is clear. The file must then be the header and
    // the one definition, with no further chunk.
    model.GetSaveFlags().Clear(kSaveAscii);
    ASSERT_EQ(model.Save(path), 0);
    EXPECT_EQ(ReadFile(path), kBinaryHeader + DefinitionChunk(18, "SEVEN_7"));
    EXPECT_EQ(DefinitionChunk(18, "SEVEN_7").size(), 21u);
}

TEST_F(InheritedNodeTest, CreateNodeOfIdUnderstandsDefinitionTypes) {
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kHeader + Definition("HW_SHADER", "A") + Definition("LOCATOR", "B")), 0);
    struct Case {
        int type;
        int apiType; // 0: no node
        int definition; // -1: no link
    };
    // With two definitions, indexes 0 and 1 exist, so 0xD002 finds nothing. 0x5000 also has 0 in
    // its low 12 bits, yet gives no node: the upper bits must mark a definition type before the
    // index is used. A built-in type such as 18 gives a node without a link.
    const Case cases[] = {
        {18, 18, -1}, {0xD000, 18, 0}, {0xD001, 49, 1}, {0xD002, 0, -1},
        {0xE001, 49, 1}, // only the low 12 bits name the definition
        {0x5000, 0, -1}, {26, 0, -1},
    };
    for (const Case& c : cases) {
        XBase* node = model.CreateNodeOfId(c.type);
        if (c.apiType == 0) {
            EXPECT_EQ(node, nullptr) << c.type;
            continue;
        }
        ASSERT_NE(node, nullptr) << c.type;
        EXPECT_EQ(node->GetApiType(), c.apiType) << c.type;
        EXPECT_EQ(node->GetInheritedType(), c.definition < 0 ? nullptr : model.InheritedNodes()[c.definition])
            << c.type;
        delete node; // the model does not own what CreateNodeOfId makes
    }
}

TEST_F(InheritedNodeTest, BinaryReaderRefusesDefinitionsTextCouldNotHold) {
    struct Case {
        const char* name;
        std::string chunks;
        int result;
        const char* message;
    };
    const char* kNoBase = "has no known base type";
    // Cases with a message must fail and leave no definition behind; a null message marks the one
    // that loads. INFO has a type number but is not a node, so it cannot serve as a base. In the
    // last case 0xD005 asks for index 5 where one definition exists: that chunk is passed over by
    // its size and the node after it is still read.
    const Case cases[] = {
        {"unregistered base type", DefinitionChunk(0x5000, "X") + NodeChunk(18, "n", 1), 4, kNoBase},
        // A definition of a definition's type would have node creation chase itself.
        {"definition type as base type", DefinitionChunk(0xD000, "X") + NodeChunk(0xD000, "n", 1), 4, kNoBase},
        {"INFO as base type", DefinitionChunk(162, "X"), 4, kNoBase},
        {"reserved header", DefinitionChunk(18, "BONE"), 4, "The inherited node type cannot use a reserved chunk name"},
        {"empty header", DefinitionChunk(18, ""), 4, "is not a single word"},
        {"header of two words", DefinitionChunk(18, "MY SHADER"), 4, "is not a single word"},
        {"node type beyond the definitions is skipped",
         DefinitionChunk(18, "X") + NodeChunk(0xD005, "skipped", 1) + NodeChunk(0xD000, "n", 2), 0, nullptr},
    };
    for (const Case& c : cases) {
        log.messages.clear();
        std::string path = TempPath("definitions.vrq");
        // The file is put together from bytes, since the text reader would refuse these
        // definitions before they could be saved.
        WriteFile(path, kBinaryHeader + c.chunks);
        XModel model;
        EXPECT_EQ(model.Load(path), c.result) << c.name << "\n" << log.All();
        if (c.message) {
            EXPECT_TRUE(log.Has(kLogError, c.message)) << c.name << "\n" << log.All();
            EXPECT_EQ(model.InheritedNodes().Size(), 0u) << c.name;
            continue;
        }
        ASSERT_NE(model.FindNode("n"), nullptr) << c.name;
        EXPECT_EQ(model.FindNode("n")->GetInheritedType(), model.InheritedNodes()[0]) << c.name;
        EXPECT_EQ(model.FindNode("skipped"), nullptr) << c.name;
    }
}

TEST_F(InheritedNodeTest, BinaryFormHoldsAtMost4096Definitions) {
    // Type ids keep 12 bits for the index: a 4097th definition would share its
    // nodes' type with the first.
    std::string text = kHeader;
    // The loop includes 4096, so it makes 4097 definitions. The text form takes them all because
    // it names types by header; the last has index 0x1000, whose low 12 bits are 0.
    for (int i = 0; i <= 4096; ++i) text += Definition("HW_SHADER", "T" + std::to_string(i));
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    EXPECT_EQ(model.InheritedNodes().Size(), 4097u);
    model.GetSaveFlags().Clear(kSaveAscii);
    // The limit is checked on saving, where the type ids go into the file.
    EXPECT_EQ(model.Save(TempPath("many.vrq")), 4);
    EXPECT_TRUE(log.Has(kLogError, "A binary file holds at most 4096 inherited node types")) << log.All();

    std::string bytes = kBinaryHeader;
    for (int i = 0; i <= 4096; ++i) bytes += DefinitionChunk(18, "T" + std::to_string(i));
    std::string path = TempPath("many_in.vrq");
    WriteFile(path, bytes);
    log.messages.clear();
    XModel loaded;
    EXPECT_EQ(loaded.Load(path), 4);
    // The 4097th definition ends the load, but the 4096 before it stay in the model, so a failed
    // load does not mean an empty model.
    EXPECT_EQ(loaded.InheritedNodes().Size(), 4096u);
    EXPECT_TRUE(log.Has(kLogError, "A binary file holds at most 4096 inherited node types")) << log.All();
}

// These words are accepted as a base type on reading although the writer uses another keyword for
// the type. The definition keeps just the type number, so BOX is read as 46 and saved as
// VOLUME_BOX: the first save changes the text, not the meaning.
TEST_F(InheritedNodeTest, BaseTypeWordsOfStoredFilesNameTheirBuiltInTypes) {
    const struct {
        const char* word;
        int type;
        const char* keyword;  // what a re-save writes
    } cases[] = {{"SKIN_CLUSTER", 119, "SKIN"}, {"BOX", 46, "VOLUME_BOX"}, {"CONE", 47, "VOLUME_CONE"},
                 {"SPHERE", 45, "VOLUME_SPHERE"}};
    for (const auto& c : cases) {
        XModel model;
        ASSERT_EQ(VRQTest::ReadText(model, kHeader + Definition(c.word, "MINE")), 0) << c.word << "\n" << log.All();
        ASSERT_EQ(model.InheritedNodes().Size(), 1u) << c.word;
        EXPECT_EQ(model.InheritedNodes()[0]->GetBaseType(), static_cast<uint32_t>(c.type)) << c.word;
        EXPECT_EQ(VRQTest::AsciiOf(model), kHeader + Definition(c.keyword, "MINE")) << c.word;
    }
    // The words are exact; other unregistered words are refused as before.
    for (const char* word : {"Box", "SKINCLUSTER", "none"}) {
        XModel model;
        EXPECT_EQ(VRQTest::ReadText(model, kHeader + Definition(word, "MINE")), 4) << word;
    }
}

TEST_F(InheritedNodeTest, ANoneDefinitionIsDroppedAndItsChunksSkipped) {
    XModel model;
    // The ODD chunk has braces inside it. Skipping must count them, because stopping at the first
    // closing brace would leave the reader in the middle of the chunk and lose the MARK node.
    const std::string text = kHeader + Definition("NONE", "ODD") + Definition("LOCATOR", "MARK") +
                             "ODD first\n{\n\tid 1\n\tnested { 1 2 }\n}\nMARK spot\n{\n\tid 2\n}\n";
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    EXPECT_TRUE(log.Has(kLogWarning, "The inherited node type ODD has no base type and is dropped")) << log.All();
    EXPECT_TRUE(log.Has(kLogWarning, "Dumping Unknown Chunk: header: ODD name: first")) << log.All();
    // The definition after it keeps the first index.
    ASSERT_EQ(model.InheritedNodes().Size(), 1u);
    // A dropped definition uses up no index, so MARK is 0xD000 even though it comes second in the
    // file.
    EXPECT_EQ(model.InheritedNodes()[0]->GetTypeId(), 0xD000);
    EXPECT_EQ(model.FindNode("first"), nullptr);
    ASSERT_NE(model.FindNode("spot"), nullptr);
    // The keyword of a node with a definition is the definition's header, not LOCATOR, so a save
    // writes it under the word it was read from.
    EXPECT_EQ(model.FindNode("spot")->ChunkKeyword(), "MARK");
}
