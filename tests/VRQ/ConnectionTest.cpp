// The CONNECTIONS block: its exact text, reading it back, and what the reader
// passes over or refuses.
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;

// Builds one shader chunk as text. The footer goes inside the braces after the id, where a node's
// extra attributes and connections stand.
std::string Shader(const std::string& name, int id, const std::string& footer = "") {
    return "HW_SHADER " + name + "\n{\n\tid " + std::to_string(id) + "\n" + footer + "}\n";
}

// A node with attributes "one" (int) and "four" (vector<int> of four elements).
XBase* NodeWithAttributes(XModel& model) {
    XBase* node = model.CreateNode(18);
    node->SetExtraAttributes(new XExtraAttributes);
    XExtraAttribute* one = node->GetExtraAttributes()->Add(new XExtraAttribute);
    one->SetName("one");
    one->SetType(kAttrInt);
    XExtraAttribute* four = node->GetExtraAttributes()->Add(new XExtraAttribute);
    four->SetName("four");
    four->SetType(kAttrVectorInt);
    // Elements 0 to 3 exist, so index 4 is the first one past the end, which one of the
    // written-text cases uses.
    for (int i = 0; i < 4; ++i) four->Value<kAttrVectorInt>()->PushBack(i);
    return node;
}

std::string ConnectionsOf(XBase* node) {
    XTextOut out;
    node->WriteConnections(out);
    return out.Take();
}
} // namespace

class ConnectionTest : public LibraryTest {};

TEST_F(ConnectionTest, WrittenTextPerConnectionShape) {
    struct Case {
        const char* name;
        // Adds the connections to test. The node under test has id 1 and other is 2, the number
        // the expected texts contain.
        void (*connect)(XExtraAttributes&, uint32_t other);
        const char* text;
    };
    // An input is written as its node id and name, or as a bare 0 when there is none. The output
    // count is followed by one line with id and name for each output. An element gets a block only
    // if it has a connection.
    const Case cases[] = {
        {"no connection writes nothing", [](XExtraAttributes&, uint32_t) {}, ""},
        {"one output of a single value",
         [](XExtraAttributes& a, uint32_t other) { a.Find("one")->AddOutput(other, 0, "target"); },
         "\tCONNECTIONS\n\t{\n\t\tATTR one 0\n\t\t{\n\t\t\tinput 0\n\t\t\toutput 1\n\t\t\t\t2 target\n\t\t}\n\t}\n"},
        {"input on element 2 of four",
         [](XExtraAttributes& a, uint32_t other) { a.Find("four")->SetInput(other, 2, "source"); },
         "\tCONNECTIONS\n\t{\n\t\tATTR four 2\n\t\t{\n\t\t\tinput 2 source\n\t\t\toutput 0\n\t\t}\n\t}\n"},
        {"outputs grouped per element in list order",
         [](XExtraAttributes& a, uint32_t other) {
             // Blocks follow the element order, not the order of the calls: A and C share element
             // 0, and B comes after them in element 1.
             a.Find("four")->AddOutput(other, 0, "A");
             a.Find("four")->AddOutput(other, 1, "B");
             a.Find("four")->AddOutput(other, 0, "C");
         },
         "\tCONNECTIONS\n\t{\n"
         "\t\tATTR four 0\n\t\t{\n\t\t\tinput 0\n\t\t\toutput 2\n\t\t\t\t2 A\n\t\t\t\t2 C\n\t\t}\n"
         "\t\tATTR four 1\n\t\t{\n\t\t\tinput 0\n\t\t\toutput 1\n\t\t\t\t2 B\n\t\t}\n\t}\n"},
        {"nodes missing from the model are written as 0",
         [](XExtraAttributes& a, uint32_t) {
             // Neither 77 nor 78 is a node of this model. The input then loses its name too and
             // reads as no input, while the output keeps its place in the count and its name.
             a.Find("one")->SetInput(77, 0, "gone");
             a.Find("one")->AddOutput(78, 0, "kept");
         },
         "\tCONNECTIONS\n\t{\n\t\tATTR one 0\n\t\t{\n\t\t\tinput 0\n\t\t\toutput 1\n\t\t\t\t0 kept\n\t\t}\n\t}\n"},
        {"an element past the array's end is not written",
         [](XExtraAttributes& a, uint32_t other) { a.Find("four")->SetInput(other, 4, "beyond"); }, ""},
    };
    for (const Case& c : cases) {
        XModel model;
        XBase* node = NodeWithAttributes(model);
        XBase* other = model.CreateNode(18);
        c.connect(*node->GetExtraAttributes(), other->GetId());
        EXPECT_EQ(ConnectionsOf(node), c.text) << c.name;
    }
}

TEST_F(ConnectionTest, BlockReadsBackIntoTheNamedAttributes) {
    // The attributes must come before the connections, which are attached to them by name. Node a
    // points at id 2 before b has been read, so ids are stored as numbers and looked up when asked
    // for.
    std::string footer =
        "\tEXTRA_ATTRIBUTES\n\t{\n\t\tone int 1\n\t\tfour vector<int> 4 { 1 2 3 4  }\n\t}\n"
        "\tCONNECTIONS\n\t{\n"
        "\t\tATTR one 0\n\t\t{\n\t\t\tinput 0\n\t\t\toutput 1\n\t\t\t\t2 target\n\t\t}\n"
        "\t\tATTR nobody 0\n\t\t{\n\t\t\tinput 2 x\n\t\t\toutput 1\n\t\t\t\t2 y\n\t\t}\n"
        "\t\tATTR four 3\n\t\t{\n\t\t\tinput 2 from\n\t\t\toutput 2\n\t\t\t\t0 lost\n\t\t\t\t2 to\n\t\t}\n"
        "\t}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kHeader + Shader("a", 1, footer) + Shader("b", 2)), 0) << log.All();
    XBase* a = model.FindNode("a");
    XExtraAttribute* one = a->FindExtraAttribute("one");
    EXPECT_FALSE(one->HasInput(0));
    EXPECT_EQ(one->GetNumOutputs(0), 1u);
    // The arguments after the model are the element and the position in its output list.
    EXPECT_EQ(one->GetOutputNode(&model, 0, 0), model.FindNode("b"));
    EXPECT_EQ(one->GetOutputName(0, 0), "target");
    XExtraAttribute* four = a->FindExtraAttribute("four");
    EXPECT_EQ(four->GetInputName(3), "from");
    EXPECT_EQ(four->GetNumOutputs(3), 2u); // a pair with node 0 is kept as read
    EXPECT_EQ(four->GetOutputNode(&model, 3, 0), nullptr);
    EXPECT_EQ(four->GetOutputName(3, 1), "to");
    // The block of an attribute the node does not have is dropped, and said.
    ASSERT_EQ(log.messages.size(), 1u) << log.All();
    EXPECT_TRUE(log.Has(kLogWarning, "The connections of node \"a\" name the attribute \"nobody\", which it does not "
                                     "have; they are dropped"));
}

TEST_F(ConnectionTest, ReaderStopsAtTheFirstIllFormedPart) {
    struct Case {
        const char* name;
        const char* block;
        bool ok;
        // Null means that the log must stay empty, even when reading fails.
        const char* message;
        uint32_t outputs; // of "one", element 0, after reading
    };
    // A connection block takes effect when its closing brace has been read: with ] in that place
    // the pair 2 t is lost, and outputs stays 0. A block completed before a later failure is kept,
    // which gives 1 in the last case.
    const Case cases[] = {
        {"empty block", "{ }", true, nullptr, 0},
        {"zero input id is followed directly by output", "{ ATTR one 0 { input 0 output 1 2 t } }", true, nullptr, 1},
        {"other word in place of ATTR", "{ ATTRS one 0 { input 0 output 0 } }", false, nullptr, 0},
        {"missing opening brace", "( }", false, "Expected { got ( [Connections:", 0},
        {"misspelt input", "{ ATTR one 0 { inptu 0 output 0 } }", false, "Expected input got inptu [Connections:", 0},
        {"missing element brace", "{ ATTR one 0 { input 0 output 1 2 t ] }", false, "Expected } got ] [Connections:", 0},
        // The count promises more pairs than the text holds: nothing is sized
        // from it, reading fails at the first missing pair.
        {"output count beyond the text", "{ ATTR one 0 { input 0 output 4000000000 2 t }", false, nullptr, 0},
        {"connections before a failure stay",
         "{ ATTR one 0 { input 0 output 1 2 t } ATTR one 0 { input x", false, nullptr, 1},
    };
    for (const Case& c : cases) {
        // The fixture's log lasts for the whole test, so it is emptied for each case; otherwise an
        // earlier message would satisfy or break a later check.
        log.messages.clear();
        XModel model;
        XBase* node = NodeWithAttributes(model);
        XTextIn in{std::string(c.block)};
        EXPECT_EQ(node->ReadConnections(in), c.ok) << c.name;
        if (c.message) {
            EXPECT_TRUE(log.Has(kLogError, c.message)) << c.name << "\n" << log.All();
        } else {
            EXPECT_TRUE(log.messages.empty()) << c.name << "\n" << log.All();
        }
        EXPECT_EQ(node->FindExtraAttribute("one")->GetNumOutputs(0), c.outputs) << c.name;
    }
}

TEST_F(ConnectionTest, BlockWithoutExtraAttributesIsNotRead) {
    // No EXTRA_ATTRIBUTES block precedes the connections, so the reader has nothing to attach them
    // to.
    std::string footer = "\tCONNECTIONS\n\t{\n\t\tATTR one 0\n\t\t{\n\t\t\tinput 0\n\t\t\toutput 0\n\t\t}\n\t}\n";
    XModel model;
    // The first word beginning with a closing brace ends the chunk; the braces
    // left of the block then stand where a chunk should begin.
    EXPECT_EQ(VRQTest::ReadText(model, kHeader + Shader("a", 1, footer) + Shader("b", 2)), 4);
    EXPECT_TRUE(log.Has(kLogError, "Missing Bracket")) << log.All();
    // Chunk a was complete before the stray brace was met, so the node stays in the model although
    // the read returns 4.
    ASSERT_NE(model.FindNode("a"), nullptr);
    EXPECT_EQ(model.FindNode("a")->GetExtraAttributes(), nullptr);
}
