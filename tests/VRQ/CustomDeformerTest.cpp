// Custom deformers: the chunk a script-declared deformer is exported as, with its
// "affects" ids and the raw body its data function gave, and the library's own form.
#include "TestSupport.h"

#include "VRQ/CustomNode.h"
#include "VRQ/ExtraAttributes.h"

using namespace VRQ;
using VRQTest::kHeader;
using VRQTest::LibraryTest;

namespace {

// Ties the chunk keyword SQUISH to the type squash. It stands before the SQUISH chunk in each
// text, so the reader knows the keyword when it meets it.
const std::string kDefinition = "NEW_NODE\n{\n\tbase_type deformer\n\ttype_name squash\n\theader SQUISH\n}\n";

// Places the body between the id list and the extra attributes, without adding a line break after
// it. The ids 4 and 9 stand on a line of their own after their count. The locator at the end shows
// whether the reader stopped at the right brace: if it took too much or too little, "after" would
// be missing.
std::string Exported(const std::string& body) {
    return kHeader + kDefinition + "SQUISH sq1\n{\n\tid 2\n\taffects 2\n4 9 \n" + body +
           "\tEXTRA_ATTRIBUTES\n\t{\n\t\tamount float 0.5\n\t}\n"
           "\tCONNECTIONS\n\t{\n\t\tATTR amount 0\n\t\t{\n\t\t\tinput 0 \n\t\t\toutput 1\n\t\t\t\t4 weight\n\t\t}\n\t}\n}\n" +
           "LOCATOR after\n{\n\tid 7\n}\n";
}

class CustomDeformerTest : public LibraryTest {
protected:
    // Returns null when sq1 is missing or was read as another kind of node. The checks in here do
    // not stop the test, so callers assert on the pointer before using it.
    XCustomDeformer* Load(XModel& model, const std::string& text) {
        EXPECT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
        EXPECT_NE(model.FindNode("after"), nullptr) << "the chunk after the deformer";
        return dynamic_cast<XCustomDeformer*>(model.FindNode("sq1"));
    }
};

} // namespace

TEST_F(CustomDeformerTest, TheExportedChunkLoadsWithIdsBodyAndExtraAttributes) {
    XModel model;
    XCustomDeformer* node = Load(model, Exported("\tpower 3\n\tcurve { 0 1 { 2 } }\n"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->AffectedIds().Size(), 2u);
    EXPECT_EQ(node->AffectedIds()[0], 4u);
    EXPECT_EQ(node->AffectedIds()[1], 9u);
    // The body is kept exactly, with tabs, line breaks and nested braces, because the library does
    // not interpret it.
    EXPECT_EQ(node->Body(), "\tpower 3\n\tcurve { 0 1 { 2 } }\n");
    ASSERT_NE(node->FindExtraAttribute("amount"), nullptr);
    EXPECT_FLOAT_EQ(*node->FindExtraAttribute("amount")->Value<kAttrFloat>(), 0.5f);
    EXPECT_EQ(node->FindExtraAttribute("amount")->GetNumOutputs(0), 1u);
}

TEST_F(CustomDeformerTest, BodiesOfEveryShapeEndWhereTheChunkGoesOn) {
    // The keyword ends the body only as a whole word outside nested braces. After "raw" it follows
    // on the same line, separated by a tab, and that tab must not end up in the body.
    const struct {
        const char* body;
        const char* kept;
    } cases[] = {
        {"", ""},                                   // no data function
        {"raw", "raw"},                             // a result without a line break
        {"\tEXTRA_ATTRIBUTES_X 1\n", "\tEXTRA_ATTRIBUTES_X 1\n"},
        {"\t{ EXTRA_ATTRIBUTES }\n", "\t{ EXTRA_ATTRIBUTES }\n"},  // inside a nested block
    };
    for (const auto& c : cases) {
        XModel model;
        XCustomDeformer* node = Load(model, Exported(c.body));
        ASSERT_NE(node, nullptr) << c.body;
        EXPECT_EQ(node->Body(), c.kept) << c.body;
        EXPECT_NE(node->FindExtraAttribute("amount"), nullptr) << c.body;
    }
    // Without extra attributes the body ends at the chunk's closing brace.
    XModel model;
    // With a count of 0 the id line is empty; that blank line belongs to the list and not to the
    // body. The braces around "this" are balanced, so the brace after them closes the chunk.
    XCustomDeformer* node = Load(model, kHeader + kDefinition + "SQUISH sq1\n{\n\tid 2\n\taffects 0\n\n\tkeep { this }\n}\n" +
                                            "LOCATOR after\n{\n\tid 7\n}\n");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Body(), "\tkeep { this }\n");
}

TEST_F(CustomDeformerTest, ASavedChunkReadsBackToTheSameText) {
    XModel model;
    ASSERT_NE(Load(model, Exported("\tpower 3\n")), nullptr);
    const std::string saved = VRQTest::AsciiOf(model);
    // The library writes its own form: "affected" with the ids on the same line, and an
    // envelope_weight that the exported text did not have. The reader therefore has to accept both
    // spellings.
    EXPECT_NE(saved.find("SQUISH sq1\n{\n\tid 2\n\taffected 2 4 9\n\tenvelope_weight 1\n\tpower 3\n\tEXTRA_ATTRIBUTES"),
              std::string::npos)
        << saved;
    XModel again;
    XCustomDeformer* node = Load(again, saved);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Body(), "\tpower 3\n");
    // The saved text is compared with a second save, not with the exported text, which differs in
    // form.
    EXPECT_EQ(VRQTest::AsciiOf(again), saved);
}

TEST_F(CustomDeformerTest, ABadDeformerPartFailsTheLoad) {
    // The second case claims four billion ids and gives one, so the count must not be trusted for
    // reading or allocating. A null message means that only the failure itself is checked.
    const struct {
        const char* part;
        const char* message;
    } cases[] = {
        {"\taffecting 1 4\n", "Expected affected got affecting [CustomDeformer:"},
        {"\taffects 4000000000 4\n", nullptr},
        {"\taffects x\n", nullptr},
    };
    for (const auto& c : cases) {
        // Messages collect across loads, so the log is emptied to keep an earlier case from
        // satisfying this one.
        log.messages.clear();
        XModel model;
        const std::string text = kHeader + kDefinition + "SQUISH sq1\n{\n\tid 2\n" + c.part + "}\n";
        EXPECT_EQ(VRQTest::ReadText(model, text), 4) << c.part;
        // A failed chunk must not leave a half-read node behind in the model.
        EXPECT_EQ(model.FindNode("sq1"), nullptr) << c.part;
        if (c.message) {
            EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
        }
    }
}
