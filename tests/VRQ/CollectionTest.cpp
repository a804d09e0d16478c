// Display layers, render layers and object sets.
#include "TestSupport.h"

#include "VRQ/DisplayLayer.h"
#include "VRQ/ObjectSet.h"
#include "VRQ/RenderLayer.h"

using namespace VRQ;
using VRQTest::AsciiOf;
using VRQTest::BodyOf;
using VRQTest::LibraryTest;
using VRQTest::ReadText;

namespace {
using VRQTest::kHeader;
} // namespace

class CollectionTest : public LibraryTest {};

TEST_F(CollectionTest, DefaultChunksAndTypes) {
    XModel model;
    XBase* display = model.CreateNode(20);
    XBase* render = model.CreateNode(21);
    XBase* set = model.CreateNode(22);
    ASSERT_TRUE(display && render && set);
    EXPECT_EQ(BodyOf(*display), "\tnum_items 0\n");
    EXPECT_EQ(BodyOf(*render), "\tnum_items 0\n");
    EXPECT_EQ(BodyOf(*set), "\tnum_items 0\n\tannotation \"\"\n");
    // The first node of a model is named node1, so the sum counts its five characters after a
    // two-byte length, and the empty item list costs just its four-byte count: 23 bytes in all.
    EXPECT_EQ(display->GetDataSize(), 8u + 2 + 5 + 4 + 4);
    // An empty annotation still costs the two bytes of a string length. The two sizes compare
    // directly because node1 and node3 are equally long.
    EXPECT_EQ(set->GetDataSize(), display->GetDataSize() + 2);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    EXPECT_EQ(render->HasFn(21), render);
    EXPECT_EQ(render->HasFn(167), render);
    EXPECT_EQ(render->HasFn(20), nullptr);
    EXPECT_EQ(set->HasFn(167), set);
}

TEST_F(CollectionTest, ItemsAndAnnotationsRoundTrip) {
    XModel model;
    XBase* a = model.CreateNode(49);
    XBase* b = model.CreateNode(49);
    XObjectSet* set = NodeCast<XObjectSet>(model.CreateNode(22));
    XDisplayLayer* layer = NodeCast<XDisplayLayer>(model.CreateNode(20));
    XBase outsider(&model);
    XArray<XBase*> nodes;
    // SetItems has to drop the second a, the null and the outsider, which was constructed on the
    // model but not created through it. Of five entries two remain, in their first order.
    for (XBase* node : {a, b, a, static_cast<XBase*>(nullptr), &outsider}) nodes.PushBack(node);
    set->SetItems(nodes);
    EXPECT_EQ(set->ItemIds().Size(), 2u);
    layer->SetItems(nodes);
    EXPECT_EQ(BodyOf(*layer), "\tnum_items 2\n\t\t1\n\t\t2\n");

    const char* annotations[] = {"hello", "", "two words", "  spaced  out ", "tab\tinside"};
    for (const char* annotation : annotations) {
        SCOPED_TRACE(annotation);
        set->SetAnnotation(annotation);
        std::string text = AsciiOf(model);
        // The text is loaded into a second model, and the binary is then made from that loaded
        // model, so an annotation damaged in either step shows in the last comparison.
        XModel loaded;
        ASSERT_EQ(ReadText(loaded, text), 0) << log.All();
        XObjectSet* read = NodeCast<XObjectSet>(loaded.FindNode(set->GetId()));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetAnnotation(), annotation);
        XArray<XBase*> items;
        read->GetItems(items);
        ASSERT_EQ(items.Size(), 2u);
        EXPECT_EQ(items[1], loaded.FindNode(b->GetId()));
        XModel binary;
        ASSERT_EQ(VRQTest::BinaryRoundTrip(loaded, TempPath("sets.vrq"), binary), 0) << log.All();
        EXPECT_EQ(VRQTest::WithoutWriterLines(AsciiOf(binary)), VRQTest::WithoutWriterLines(text));
        EXPECT_TRUE(VRQTest::SizesMatchBytes(binary));
    }
}

TEST_F(CollectionTest, AnnotationReading) {
    struct Case {
        const char* text;
        const char* annotation;
    };
    // A single word reads as it always did; whatever follows it stays for the chunk.
    const Case cases[] = {
        {"num_items 0 annotation \"hello\"", "hello"},
        {"num_items 0 annotation hello", "hello"},
        {"num_items 0 annotation \"\"", ""},
        {"num_items 0 annotation \"a b c\"\n}", "a b c"},
        {"num_items 0 ANNOTATION \"x\" }", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XModel model;
        XObjectSet set(&model);
        XTextIn in{std::string(c.text)};
        ASSERT_TRUE(set.ReadChunk(in));
        EXPECT_EQ(set.GetAnnotation(), c.annotation);
    }
}

TEST_F(CollectionTest, ReadFailuresAndDeath) {
    XModel model;
    XDisplayLayer layer(&model);
    XTextIn wrong(std::string("items 0"));
    EXPECT_FALSE(layer.ReadChunk(wrong));
    // The message names the class whose reader met the word, here the shared collection part and
    // not the display layer.
    EXPECT_TRUE(log.Has(kLogError, "Expected num_items got items [NodeCollection:")) << log.All();
    // The count fits in 32 bits, so it parses as a number; reading must fail because only two ids
    // follow.
    XTextIn huge(std::string("num_items 4000000000 1 2"));
    EXPECT_FALSE(layer.ReadChunk(huge));
    XObjectSet set(&model);
    XTextIn noAnnotation(std::string("num_items 0 note x"));
    EXPECT_FALSE(set.ReadChunk(noAnnotation));
    EXPECT_TRUE(log.Has(kLogError, "Expected annotation got note [ObjectSet:")) << log.All();

    // Reading keeps a repeated id, unlike SetItems. NodeDeath then takes out the first match only:
    // 5 6 5 becomes 6 5.
    XTextIn twice(std::string("num_items 3 5 6 5"));
    ASSERT_TRUE(layer.ReadChunk(twice));
    EXPECT_TRUE(layer.NodeDeath(5));
    ASSERT_EQ(layer.ItemIds().Size(), 2u);
    EXPECT_EQ(layer.ItemIds()[0], 6u);
    EXPECT_EQ(layer.ItemIds()[1], 5u);
}
