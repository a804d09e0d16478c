/*
 * Drives custom node types from end to end: a NEW_NODE definition names a base kind, a type name
 * and a header word, and later chunks opening with that word become nodes of the kind. Tests build
 * text from the shared header and definition blocks, read it into a model, look up definitions by
 * header and nodes by name, then compare the written text or a binary round trip with what went
 * in. A definition has to be in the model before the first chunk that uses its header. Expected
 * failures are checked through the return code and the fixture's log.
 */
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;

// Lays the block out exactly as the writer does, keys in the order base_type, type_name, header,
// because several tests compare it with saved text byte for byte.
std::string Definition(const std::string& base, const std::string& type, const std::string& header) {
    return "NEW_NODE\n{\n\tbase_type " + base + "\n\ttype_name " + type + "\n\theader " + header + "\n}\n";
}
} // namespace

class NewNodeTest : public LibraryTest {};

TEST_F(NewNodeTest, EveryKindMakesItsCustomClass) {
    // One kind word with the number it reads as, the API type of the node it creates, and the ids
    // for which HasFn must return that same node.
    struct Case {
        const char* word;
        uint32_t kind;
        int typeId;
        std::vector<int> answers;
    };
    // Kind 7 has no word, so the numbers jump from 6 to 8. The last row shows that words are
    // case-sensitive: "Material" is not "material" but falls back to kind 0 and creates a node of
    // type 1, without failing the load.
    const Case cases[] = {
        {"none", 0, 1, {1, 0}},
        {"material", 1, 17, {17, 7, 168, 0}},
        {"object", 2, 85, {85, 25, 0}},
        {"light", 3, 84, {84, 76, 25, 0}},
        {"transform", 4, 88, {88, 86, 0}},
        {"emitter", 5, 102, {102, 101, 86, 0}},
        {"field", 6, 104, {104, 103, 86, 0}},
        {"deformer", 8, 115, {115, 114, 0}},
        {"anim", 9, 134, {134, 0}},
        {"hw_shader", 10, 19, {19, 18, 0}},
        {"Material", 0, 1, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The custom node writes its base class's body, whatever that is: build
        // the file from a node, then read it back.
        XModel source;
        XNewNode* made = new XNewNode;
        made->SetKind(XNewNode::KindOfWord(c.word));
        made->SetTypeName("myType");
        made->SetHeader("MY_NODE");
        ASSERT_TRUE(source.AddNewNode(made));
        XBase* original = made->CreateNode(&source);
        ASSERT_NE(original, nullptr);
        original->SetId(5);
        // Enters the node under the name that the second model is later asked for; the id set just
        // before must come back too.
        source.EnterNode(original, "thing");
        std::string text = VRQTest::AsciiOf(source);
        // The writer has only "none" for kind 0, so the capitalised word is patched in by hand.
        // The 14 is the length of "base_type none"; the lookup depends on KindOfWord having
        // returned 0 for this row.
        if (std::string(c.word) == "Material") text.replace(text.find("base_type none"), 14, "base_type Material");

        XModel model;
        ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
        XNewNode* definition = model.FindNewNode("MY_NODE");
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->GetKind(), c.kind);
        XBase* node = model.FindNode("thing");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetApiType(), c.typeId);
        for (int id : c.answers) EXPECT_EQ(node->HasFn(id), node) << id;
        EXPECT_EQ(node->ChunkKeyword(), "MY_NODE");
        EXPECT_EQ(node->GetId(), 5u);
        // Leaves out just the "Material" row, whose input holds a word the writer replaces by
        // "none", so its text cannot come back unchanged.
        if (c.kind != 0 || std::string(c.word) == "none") {
            EXPECT_EQ(VRQTest::AsciiOf(model), text);
        }
    }
}

TEST_F(NewNodeTest, DefinitionsAndCustomNodesRoundTripInBothForms) {
    // GLOW is defined before A_TAG and has no node, which shows both the reordering on output and
    // that unused definitions survive. The colour line is unknown to the node, yet the load still
    // returns 0.
    std::string text = kHeader + Definition("light", "glow", "GLOW") + Definition("none", "tag", "A_TAG") +
                       "A_TAG t1\n{\n\tid 1\n\tcolour 1 2 3\n}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    std::string written = VRQTest::AsciiOf(model);
    // Definitions are written in header order; the custom body words are not kept.
    EXPECT_EQ(written, kHeader + Definition("none", "tag", "A_TAG") + Definition("light", "glow", "GLOW") +
                           "A_TAG t1\n{\n\tid 1\n}\n");
    XModel back;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("defs.vrq"), back), 0) << log.All();
    EXPECT_EQ(back.NewNodes().size(), 2u);
    EXPECT_EQ(back.FindNewNode("GLOW")->GetKind(), 3u);
    // Compared with the first written text, not the input, since the order and the dropped line
    // already differ from the input there.
    EXPECT_EQ(VRQTest::AsciiOf(back), written) << log.All();
}

TEST_F(NewNodeTest, NodesOfDefinitionsSharingAKindKeepTheirTypeInBinary) {
    // Both definitions have kind none, so the kind alone cannot tell an A_ONE node from a B_TWO
    // node after a binary load. The headers are already in sorted order, so the input can serve as
    // the expected output.
    std::string text = kHeader + Definition("none", "first", "A_ONE") + Definition("none", "second", "B_TWO") +
                       "A_ONE a\n{\n\tid 1\n}\nB_TWO b\n{\n\tid 2\n}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    XModel back;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("shared.vrq"), back), 0) << log.All();
    EXPECT_EQ(VRQTest::AsciiOf(back), text);
}

TEST_F(NewNodeTest, BinaryDefinitionSize) {
    XNewNode definition;
    definition.SetHeader("ABCDE");
    definition.SetTypeName("abcdefg");
    EXPECT_EQ(definition.GetDataSize(), 28u);
}

TEST_F(NewNodeTest, SecondDefinitionOfAHeaderIsNotEntered) {
    XModel model;
    // The two definitions differ in kind so that the node shows which one won: type 19 comes from
    // hw_shader, the first, where transform would give 88. The duplicate does not fail the load.
    std::string text = kHeader + Definition("hw_shader", "a", "SAME") + Definition("transform", "b", "SAME") +
                       "SAME n\n{\n\tid 1\n}\n";
    ASSERT_EQ(VRQTest::ReadText(model, text), 0);
    EXPECT_EQ(model.NewNodes().size(), 1u);
    EXPECT_EQ(model.FindNode("n")->GetApiType(), 19);
}

TEST_F(NewNodeTest, ChunksBeforeTheirDefinitionAreUnknown) {
    XModel model;
    // A definition is not applied backwards: the chunk is dropped with a warning when it is met,
    // and the load still succeeds.
    std::string text = kHeader + "LATER n\n{\n\tid 1\n}\n" + Definition("none", "a", "LATER");
    ASSERT_EQ(VRQTest::ReadText(model, text), 0);
    EXPECT_EQ(model.FindNode("n"), nullptr);
    EXPECT_TRUE(log.Has(kLogWarning, "Dumping Unknown Chunk: header: LATER name: n"));
}

TEST_F(NewNodeTest, MisspeltKeyFailsTheLoad) {
    XModel model;
    std::string text = kHeader + "NEW_NODE\n{\n\tbase_typ light\n}\n";
    // A wrong key in a definition is fatal, unlike an unknown chunk, which is only skipped with a
    // warning.
    EXPECT_EQ(VRQTest::ReadText(model, text), 4);
    EXPECT_TRUE(log.Has(kLogError, "Expected base_type got base_typ [NewNode:")) << log.All();
}

TEST_F(NewNodeTest, UnknownKindsAreWrittenAsNoneAndCreateNothing) {
    XNewNode definition;
    // Kind 7 lies in the gap between field (6) and deformer (8). Callers of CreateNode must
    // therefore expect null, and saving such a definition turns it into kind 0 on the next load.
    definition.SetKind(7);
    definition.SetTypeName("odd");
    definition.SetHeader("ODD");
    XModel model;
    EXPECT_EQ(definition.CreateNode(&model), nullptr);
    XTextOut out;
    definition.Write(out);
    EXPECT_NE(out.Text().find("base_type none"), std::string::npos);
}

// Every kind word, each with a node that carries extra attributes: the chunk
// keeps its base class's body and its attributes through an ASCII round trip.
TEST_F(NewNodeTest, CustomNodesOfEveryKindKeepTheirExtraAttributes) {
    const char* const words[] = {"none", "material", "object", "light", "transform",
                                 "emitter", "field", "deformer", "anim", "hw_shader"};
    for (const char* word : words) {
        SCOPED_TRACE(word);
        XModel source;
        XNewNode* made = new XNewNode;
        made->SetKind(XNewNode::KindOfWord(word));
        made->SetTypeName("t");
        made->SetHeader("CUSTOM");
        source.AddNewNode(made);
        XBase* node = made->CreateNode(&source);
        node->SetId(3);
        source.EnterNode(node, "c");
        std::string text = VRQTest::AsciiOf(source);
        const std::string attributes = "\tEXTRA_ATTRIBUTES\n\t{\n\t\tfirst int 7\n\t\tlast float 2.5\n\t}\n";
        // The node's chunk comes last, so the last closing brace in the text is its own and the
        // attributes land at the end of its body. They are indented as the writer would do it,
        // since the whole text is compared below.
        text.insert(text.rfind("}\n"), attributes);
        XModel model;
        ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
        XBase* read = model.FindNode("c");
        ASSERT_NE(read, nullptr);
        EXPECT_NE(read->FindExtraAttribute("first"), nullptr);
        EXPECT_EQ(VRQTest::AsciiOf(model), text);
    }
}

TEST_F(NewNodeTest, BinaryFilesKeepAllTenDefinitions) {
    const char* const words[] = {"none", "material", "object", "light", "transform",
                                 "emitter", "field", "deformer", "anim", "hw_shader"};
    std::string text = kHeader;
    for (const char* word : words) text += Definition(word, std::string(word) + "Type", std::string("H_") + word);
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    XModel back;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("ten.vrq"), back), 0) << log.All();
    ASSERT_EQ(back.NewNodes().size(), 10u);
    for (const char* word : words) {
        XNewNode* definition = back.FindNewNode(std::string("H_") + word);
        ASSERT_NE(definition, nullptr) << word;
        EXPECT_EQ(definition->GetKind(), XNewNode::KindOfWord(word));
        EXPECT_EQ(definition->GetTypeName(), std::string(word) + "Type");
    }
    // The definitions were read in kind order but are written in header order, H_anim first, so
    // the two models are compared with each other and not with the input.
    EXPECT_EQ(VRQTest::AsciiOf(back), VRQTest::AsciiOf(model));
}

// A binary chunk tells its type among the definitions by an 8-bit tag: 255 types of one kind
// round-trip, and with 256 the binary save fails naming the type it cannot tag, keeping the target.
TEST_F(NewNodeTest, ABinarySaveTagsAtMost255TypesOfOneKind) {
    for (int types : {255, 256}) {
        SCOPED_TRACE(types);
        // Both passes share the fixture's log, so messages of the first must not satisfy the check
        // in the second.
        log.messages.clear();
        std::string definitions, nodes;
        for (int i = 0; i < types; ++i) {
            const std::string n = std::to_string(i);
            // For i = 0 this gives type t0, header H0 and node n0 with id 1. Each definition has
            // exactly one node, so every type needs a tag in the binary file.
            definitions += Definition("none", "t" + n, "H" + n);
            nodes += "H" + n + " n" + n + "\n{\n\tid " + std::to_string(i + 1) + "\n}\n";
        }
        XModel model;
        ASSERT_EQ(VRQTest::ReadText(model, kHeader + definitions + nodes), 0) << log.All();
        const std::string path = TempPath("types.vrq");
        // Gives the target known contents, so that a failed save can be seen to have left it
        // alone.
        VRQTest::WriteFile(path, "earlier");
        XModel back;
        const int saved = VRQTest::BinaryRoundTrip(model, path, back);
        if (types == 255) {
            ASSERT_EQ(saved, 0) << log.All();
            EXPECT_EQ(back.Nodes().size(), 255u);
            EXPECT_EQ(VRQTest::AsciiOf(back), VRQTest::AsciiOf(model));
            continue;
        }
        EXPECT_NE(saved, 0);
        EXPECT_EQ(VRQTest::ReadFile(path), "earlier");
        // Headers are tagged in their order ("H0", "H1", "H10", ...): "H99" comes last.
        EXPECT_TRUE(log.Has(kLogError, "the custom type \"H99\" of node \"n99\" cannot be tagged")) << log.All();
    }
}
