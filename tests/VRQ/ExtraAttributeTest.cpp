// Extra attributes: the 26 value types in both file forms, the EXTRA_ATTRIBUTES
// block, escaped strings, connection bookkeeping, hostile counts.
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;

// The bytes an attribute writes, and an attribute read back from bytes.
std::string BytesOf(XExtraAttribute& attribute, XModel* model) {
    // XFileIO works on a FILE, so a temporary one takes the bytes. The writer's scope ends before
    // they are read back, and the file position then gives their number. The checks are EXPECT,
    // since ASSERT cannot be used in a function that returns a value.
    FILE* file = std::tmpfile();
    {
        XFileIO io(file, false);
        EXPECT_TRUE(attribute.DoData(io, model));
    }
    std::fflush(file);
    std::string bytes(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(&bytes[0], 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    return bytes;
}

// Reads bytes through a reader of the given kind; returns DoData's result.
template <class T>
bool ReadBytes(T& target, const std::string& bytes, XModel* model, int64_t* left = nullptr) {
    // The left argument, if given, receives the number of bytes not yet consumed; it is asked for
    // inside the scope, while the reader exists. With it a test can show where a record ends.
    FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
    std::rewind(file);
    bool ok;
    {
        XFileIO io(file, true);
        ok = target.DoData(io, model);
        if (left) *left = io.Remaining();
    }
    std::fclose(file);
    return ok;
}

// Lowest byte first, whatever the host's order: 999 becomes E7 03 00 00.
std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}
// The braces make a string of exactly two characters, so the zero high byte of a small number
// stays in it.
std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A new shader node of the model with one attribute of the given name and type.
XExtraAttribute* NodeWithAttribute(XModel& model, const char* name, int type) {
    // Callers fill in the value afterwards, because SetType drops what the attribute held. In an
    // otherwise empty model the node is called node1, and tests find it by that name.
    XBase* node = model.CreateNode(18);
    node->SetExtraAttributes(new XExtraAttributes);
    XExtraAttribute* a = node->GetExtraAttributes()->Add(new XExtraAttribute);
    a->SetName(name);
    a->SetType(type);
    return a;
}

// Three shaders; "a" carries one attribute of each type, an input on element 2
// of the four-element "vf" and two outputs on the single-valued "f".
const std::string kAllTypes = kHeader +
    "HW_SHADER a\n{\n\tid 1\n"
    "\tEXTRA_ATTRIBUTES\n\t{\n"
    "\t\tb bool 1\n"
    "\t\tc colour 0.1 0.2 0.3\n"
    "\t\tf float 1.5\n"
    "\t\tf2 float2 1.25 -2\n"
    "\t\tf3 float3 1 2 3\n"
    "\t\tf4 float4 1 2 3 4.5\n"
    "\t\ti int -7\n"
    "\t\ti2 int2 1 2\n"
    "\t\ti3 int3 1 2 3\n"
    "\t\ti4 int4 1 2 3 -4\n"
    "\t\ts string \"say \\\"hi\\\"\\tand \\\\ go\\n\"\n"
    "\t\tm message\n"
    "\t\tmat matrix 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 \n"
    "\t\tvb vector<bool> 3 { 1 0 1  }\n"
    "\t\tvc vector<colour> 2 {\n\t\t\t0.5 0.25 1\n\t\t\t1 0 0.5\n }\n"
    "\t\tvf vector<float> 4 { 1 2.5 3 4  }\n"
    "\t\tvf2 vector<float2> 2\n\t\t{\n1  2\n3  4.5\n\t\t}\n"
    "\t\tvf3 vector<float3> 1\n\t\t{\n\t\t\t1  2  3\n\t\t}\n"
    "\t\tvf4 vector<float4> 1\n\t\t{\n\t\t\t1  2  3  4\n\t\t}\n"
    "\t\tvi vector<int> 2 { 5 -6  }\n"
    "\t\tvi2 vector<int2> 1\n\t\t{\n\t\t\t1  2\n\t\t}\n"
    "\t\tvi3 vector<int3> 2\n\t\t{\n\t\t\t1  2  3\n\t\t\t4  5  6\n\t\t}\n"
    "\t\tvi4 vector<int4> 1\n\t\t{\n\t\t\t1  2  3  4\n\t\t}\n"
    "\t\tvs vector<string> 2\n\t\t{\n\t\t\t\"one\"\n\t\t\t\"two \\\"2\\\"\"\n\t\t}\n"
    "\t\tvm vector<message> 3\n"
    "\t\tvmat vector<matrix> 1\t\t{\n\t\t\t1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1 \n\t\t}\n"
    "\t}\n"
    "\tCONNECTIONS\n\t{\n"
    "\t\tATTR f 0\n\t\t{\n\t\t\tinput 0\n\t\t\toutput 2\n\t\t\t\t2 inA\n\t\t\t\t3 inB\n\t\t}\n"
    "\t\tATTR vf 2\n\t\t{\n\t\t\tinput 3 outX\n\t\t\toutput 0\n\t\t}\n"
    "\t}\n"
    "}\n"
    "HW_SHADER b\n{\n\tid 2\n}\n"
    "HW_SHADER c\n{\n\tid 3\n}\n";
} // namespace

class ExtraAttributeTest : public LibraryTest {};

TEST_F(ExtraAttributeTest, EveryTypeSurvivesTextAndBinaryRoundTrips) {
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kAllTypes), 0) << log.All();
    // The save must give back the text character for character, so the uneven spacing of the
    // vector types in kAllTypes is the writer's own layout and has to be kept when the text is
    // edited.
    EXPECT_EQ(VRQTest::AsciiOf(model), kAllTypes);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));

    XBase* a = model.FindNode("a");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetExtraAttributes(), nullptr);
    EXPECT_EQ(a->GetExtraAttributes()->Count(), 26u);
    XExtraAttribute* s = a->FindExtraAttribute("s");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->Value<kAttrString>(), nullptr);
    // The escapes of the file are gone in memory: a backslash and a t have become one tab, and a
    // doubled backslash a single one.
    EXPECT_EQ(*s->Value<kAttrString>(), "say \"hi\"\tand \\ go\n");
    XExtraAttribute* vf = a->FindExtraAttribute("vf");
    ASSERT_NE(vf, nullptr);
    EXPECT_TRUE(vf->IsArray());
    EXPECT_EQ(vf->GetNumElements(), 4u);
    EXPECT_TRUE(vf->HasInput(2));
    EXPECT_FALSE(vf->HasInput(0));
    // Connections hold node ids, so the model is passed in to turn id 3 into node c. Inputs go by
    // element: the file puts one on element 2 of vf, and element 0 has none.
    EXPECT_EQ(vf->GetInputNode(&model, 2), model.FindNode("c"));
    EXPECT_EQ(vf->GetInputName(2), "outX");
    XExtraAttribute* f = a->FindExtraAttribute("f");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetNumOutputs(0), 2u);
    EXPECT_EQ(f->GetOutputNode(&model, 0, 1), model.FindNode("c"));
    // A message has no value, so its vector is just a count of 3 with no elements behind it.
    EXPECT_EQ(a->FindExtraAttribute("vm")->GetNumElements(), 3u);
    EXPECT_EQ(a->FindExtraAttribute("c")->Value<kAttrColour>()->a, 0.0f); // text holds no alpha

    XModel second;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("all.vrq"), second), 0) << log.All();
    EXPECT_EQ(VRQTest::AsciiOf(second), kAllTypes);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(second));
}

TEST_F(ExtraAttributeTest, ColourKeepsItsAlphaInBinaryOnly) {
    XModel model;
    XExtraAttribute* c = NodeWithAttribute(model, "tint", kAttrColour);
    *c->Value<kAttrColour>() = XColour(0.5f, 0.25f, 1, 0.75f);
    XModel second;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("colour.vrq"), second), 0) << log.All();
    ASSERT_NE(second.FindNode("node1"), nullptr);
    XExtraAttribute* read = second.FindNode("node1")->FindExtraAttribute("tint");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read->Value<kAttrColour>(), XColour(0.5f, 0.25f, 1, 0.75f));
    EXPECT_NE(VRQTest::AsciiOf(second).find("\t\ttint colour 0.5 0.25 1\n"), std::string::npos);
}

TEST_F(ExtraAttributeTest, BoolRecordHasTheDocumentedBytes) {
    XModel model;
    XExtraAttribute bit;
    ASSERT_NE(bit.Value<kAttrBool>(), nullptr);
    *bit.Value<kAttrBool>() = 1;
    // The record in order: the type in four bytes, the name length 7 in two, the name, the value
    // in one byte, then an input and an output count of zero. That is 4 + 2 + 7 + 1 + 8 = 22
    // bytes. The string gets an explicit length because its zero bytes would otherwise end it.
    std::string expected = std::string("\x88\0\0\0\x07\0", 6) + "default" + std::string(1, '\1') + std::string(8, '\0');
    EXPECT_EQ(BytesOf(bit, &model), expected);
    EXPECT_EQ(bit.GetDataSize(), 22u);

    XExtraAttribute read;
    // Starts as a float, so the check fails if the reader keeps the old type instead of taking the
    // one in the record.
    read.SetType(kAttrFloat);
    ASSERT_TRUE(ReadBytes(read, expected, &model));
    EXPECT_EQ(read.GetType(), kAttrBool);
    EXPECT_EQ(read.Name(), "default");
    EXPECT_EQ(*read.Value<kAttrBool>(), 1);
}

TEST_F(ExtraAttributeTest, VersionTwoRecordsHoldNoConnectionsAndNoMessageCount) {
    XModel model;
    model.SetFileVersion(2);
    int64_t left = -1;
    XExtraAttribute bit;
    // Version 2 stops after the value: 4 + 2 + 7 + 1 = 14 bytes. The four bytes appended below
    // must stay unread; a reader that looked for connection counts would take them.
    std::string record = std::string("\x88\0\0\0\x07\0", 6) + "default" + std::string(1, '\1');
    ASSERT_EQ(record.size(), 14u);
    ASSERT_TRUE(ReadBytes(bit, record + "rest", &model, &left));
    EXPECT_EQ(*bit.Value<kAttrBool>(), 1);
    EXPECT_EQ(left, 4); // the record ended after the value

    XExtraAttribute messages;
    messages.SetName("vm");
    messages.SetType(kAttrVectorMessage);
    messages.Value<kAttrVectorMessage>()->count = 3;
    // Type 4, name length 2, name 2, message count 4 and the two connection counts 8, which makes
    // 20 bytes.
    EXPECT_EQ(messages.GetDataSize(), 4u + 2 + 2 + 4 + 8);
    // A second model, since the first is marked as version 2 and this record is to be written in
    // the current layout.
    XModel current;
    std::string written = BytesOf(messages, &current);
    EXPECT_EQ(written.size(), messages.GetDataSize());
    XExtraAttribute old;
    // The version 2 record is type and name alone, 8 bytes, so the count becomes 0 and nothing is
    // left over.
    ASSERT_TRUE(ReadBytes(old, std::string("\xA0\0\0\0\x02\0vm", 8), &model, &left));
    EXPECT_EQ(old.GetType(), kAttrVectorMessage);
    EXPECT_EQ(old.GetNumElements(), 0u);
    EXPECT_EQ(left, 0);
}

TEST_F(ExtraAttributeTest, TextLayoutsOfSingleCases) {
    struct Case {
        const char* name;
        int type;
        void (*fill)(XExtraAttribute&);
        const char* text;
    };
    // The strings get explicit lengths because one begins with a NUL, which text writes as a
    // backslash and 0. The message count 0xFFFFFFFF is written as a signed number, -1, and must
    // read back to the same text.
    const Case cases[] = {
        {"default", kAttrBool, [](XExtraAttribute& a) { *a.Value<kAttrBool>() = 1; }, "\t\tdefault bool 1\n"},
        {"v", kAttrVectorFloat,
         [](XExtraAttribute& a) {
             a.Value<kAttrVectorFloat>()->PushBack(1);
             a.Value<kAttrVectorFloat>()->PushBack(2.5f);
         },
         "\t\tv vector<float> 2 { 1 2.5  }\n"},
        {"s", kAttrString, [](XExtraAttribute& a) { *a.Value<kAttrString>() = std::string("q\"t\tb\\", 6); },
         "\t\ts string \"q\\\"t\\tb\\\\\"\n"},
        {"z", kAttrString, [](XExtraAttribute& a) { *a.Value<kAttrString>() = std::string("\0\a\r", 3); },
         "\t\tz string \"\\0\\a\\r\"\n"},
        {"mm", kAttrVectorMatrix, [](XExtraAttribute& a) { a.Value<kAttrVectorMatrix>()->PushBack(XMatrix()); },
         "\t\tmm vector<matrix> 1\t\t{\n\t\t\t1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 \n\t\t}\n"},
        {"e", kAttrVectorInt, [](XExtraAttribute&) {}, "\t\te vector<int> 0 {  }\n"},
        {"n", kAttrVectorMessage, [](XExtraAttribute& a) { a.Value<kAttrVectorMessage>()->count = 0xFFFFFFFFu; },
         "\t\tn vector<message> -1\n"},
    };
    for (const Case& c : cases) {
        XExtraAttributes list;
        XExtraAttribute* a = list.Add(new XExtraAttribute);
        a->SetName(c.name);
        a->SetType(c.type);
        // Must follow SetType: Value gives null when asked for another type than the attribute
        // has.
        c.fill(*a);
        XTextOut out;
        list.Write(out);
        std::string text = std::string("\tEXTRA_ATTRIBUTES\n\t{\n") + c.text + "\t}\n";
        EXPECT_EQ(out.Text(), text) << c.name;

        // Read back, the block gives the same text again.
        XExtraAttributes back;
        // Read starts at the opening brace, so the block's keyword is cut off first. The second
        // argument of Read is the node name that its messages quote.
        XTextIn in(text.substr(text.find('{')));
        EXPECT_TRUE(back.Read(in, "n")) << c.name;
        XTextOut again;
        back.Write(again);
        EXPECT_EQ(again.Text(), text) << c.name;
    }
    XExtraAttributes empty;
    XTextOut out;
    empty.Write(out);
    EXPECT_EQ(out.Text(), "");
}

TEST_F(ExtraAttributeTest, AttributeOfUnknownTypeIsLeftOutOfTheTextWhole) {
    XExtraAttributes list;
    const int types[] = {kAttrInt, kAttrUnknown, 999, kAttrFloat};
    const char* names[] = {"first", "lost", "odd", "last"};
    for (int i = 0; i < 4; ++i) {
        XExtraAttribute* a = list.Add(new XExtraAttribute);
        a->SetName(names[i]);
        a->SetType(types[i]);
    }
    // The type stays in memory although it is unknown. The size is 4 for the type, 2 for the name
    // length, 3 for the name "odd" and 8 for the connection counts, 17 in all.
    EXPECT_EQ(list.At(2)->GetType(), 999);
    EXPECT_EQ(list.At(2)->GetDataSize(), 4u + 2 + 3 + 8); // no value bytes
    XTextOut out;
    list.Write(out);
    EXPECT_EQ(out.Text(), "\tEXTRA_ATTRIBUTES\n\t{\n\t\tfirst int 0\n\t\tlast float 0\n\t}\n");

    // Read from text, an attribute of an unknown type word is dropped with the rest of its line
    // and the braced block after it, and said; the next line names the next attribute.
    XExtraAttributes back;
    // The quoted brace inside the skipped block checks that skipping goes by whole strings; if it
    // ended there, the rest of the block would be taken for attributes.
    XTextIn in(std::string("{\n a colour3 1 2 3\n v vectr<string> 2\n {\n \"}\"\n \"x\"\n }\n b int 4\n }"));
    EXPECT_TRUE(back.Read(in, "n"));
    ASSERT_EQ(back.Count(), 1u) << log.All();
    EXPECT_EQ(*back.At(0)->Value<kAttrInt>(), 4);
    EXPECT_TRUE(log.Has(kLogWarning, "The extra attribute \"a\" of node \"n\" has the unknown type \"colour3\""));
    EXPECT_TRUE(log.Has(kLogWarning, "The extra attribute \"v\" of node \"n\" has the unknown type \"vectr<string>\""));

    // In binary the unknown record is read on, and the next one after it.
    XModel model;
    XExtraAttributes binary;
    // A count of 2, then record x of type 999 with no value bytes, followed at once by its two
    // connection counts, then y with the value 42. If the reader expected a value in x, y would be
    // read from the wrong place.
    std::string bytes = Le32(2) + Le32(999) + Le16(1) + "x" + Le32(0) + Le32(0) + Le32(kAttrInt) + Le16(1) + "y" +
                        Le32(42) + Le32(0) + Le32(0);
    ASSERT_TRUE(ReadBytes(binary, bytes, &model));
    ASSERT_EQ(binary.Count(), 2u);
    EXPECT_EQ(binary.At(0)->GetType(), 999);
    EXPECT_EQ(*binary.At(1)->Value<kAttrInt>(), 42);
}

TEST_F(ExtraAttributeTest, TextBlockEndsAtABraceWordOrTheEndOfInput) {
    struct Case {
        const char* name;
        const char* text;
        uint32_t count;
        bool ok;
        // Null means that nothing at all may be logged, also when the read fails.
        const char* message;
    };
    // An attribute joins the list before its value is read, so b, cut off after its type, still
    // counts and gives 2. The same holds for the attributes whose vector or bool value fails.
    const Case cases[] = {
        {"name beginning with a brace ends the block", "{ a int 1 }x int 2 }", 1, true, nullptr},
        {"cut off by the end of the input", "{ a int 1 b float", 2, false, nullptr},
        {"missing opening brace", "[ a int 1 }", 0, false, "Expected { got [ [ExtraAttributes:"},
        {"missing closing brace of a vector", "{ v vector<int> 2 { 1 2 ] }", 1, false,
         "Expected } got ] [ExtraAttributes:"},
        // The count promises more than the text delivers: elements are read
        // one by one and reading stops at the first that is not there.
        {"count beyond the text", "{ v vector<float3> 4000000000 { 1 2 3 }", 1, false, nullptr},
        {"bool outside 0 and 1", "{ b bool 2 c int 1 }", 1, false, nullptr},
    };
    for (const Case& c : cases) {
        log.messages.clear();
        XExtraAttributes list;
        XTextIn in{std::string(c.text)};
        EXPECT_EQ(list.Read(in, "n"), c.ok) << c.name;
        EXPECT_EQ(list.Count(), c.count) << c.name;
        if (c.message) {
            EXPECT_TRUE(log.Has(kLogError, c.message)) << c.name << "\n" << log.All();
        } else {
            EXPECT_TRUE(log.messages.empty()) << c.name << "\n" << log.All();
        }
    }
    XExtraAttributes partial;
    // Seven numbers make two whole triples; the lone 7 does not fill a third, so two elements stay
    // although the count promised four billion.
    XTextIn in{std::string("{ v vector<float3> 4000000000 { 1 2 3 4 5 6 7 }")};
    partial.Read(in, "n");
    ASSERT_EQ(partial.Count(), 1u);
    EXPECT_EQ(partial.At(0)->GetNumElements(), 2u);
}

TEST_F(ExtraAttributeTest, EscapedStringReader) {
    struct Case {
        const char* name;
        std::string text;
        std::string value;
        std::string rest;
    };
    // The reader takes a whole line: blanks before the quote and the tail after the closing one go
    // with it, and a line without an opening quote gives an empty value but is still used up.
    const Case cases[] = {
        {"escapes", "\"a\\\"b\\\\c\\0d\\ae\\nf\\rg\\th\"\nrest", std::string("a\"b\\c\0d\ae\nf\rg\th", 15), "rest"},
        {"unknown escape stands for nothing", "\"a\\qb\"\n", "ab", ""},
        {"empty and NUL lines are passed over", "\n\r\n" + std::string("\0\"no\"\n", 6) + "  \"yes\" tail\nrest", "yes",
         "rest"},
        {"NUL inside the line is skipped", std::string("\"a\0b\"\n", 6), "ab", ""},
        {"no closing quote ends at the line end", "\"open\nrest", "open", "rest"},
        {"no opening quote gives nothing", "bare\nrest", "", "rest"},
        {"carriage return ends a line", "\"a\"\r\"b\"", "a", "\"b\""},
        {"last line without a line end", "\"end\"", "end", ""},
    };
    for (const Case& c : cases) {
        XTextIn in{std::string(c.text)};
        EXPECT_EQ(ReadEscapedString(in), c.value) << c.name;
        EXPECT_TRUE(in.Good()) << c.name;
        // What is left shows that reading stopped just after the line end and took nothing from
        // the next line.
        std::string rest;
        while (in.Peek() >= 0) rest.push_back(static_cast<char>(in.Get()));
        EXPECT_EQ(rest, c.rest) << c.name;
    }
    // With empty lines up to the end there is no string to find. The value is empty, and Good
    // turning false tells this apart from a line that gave an empty value.
    XTextIn empty{std::string("\n\n")};
    EXPECT_EQ(ReadEscapedString(empty), "");
    EXPECT_FALSE(empty.Good());
}

TEST_F(ExtraAttributeTest, ConnectionBookkeeping) {
    XExtraAttribute a;
    a.SetType(kAttrVectorInt);
    // The arguments are node id, element and name. An element holds one input, so the second call
    // replaces the first and the size stays 1.
    a.SetInput(5, 1, "first");
    a.SetInput(6, 1, "second");
    ASSERT_NE(a.Inputs(), nullptr);
    EXPECT_EQ(a.Inputs()->Size(), 1u);
    EXPECT_EQ(a.GetInputName(1), "second");
    EXPECT_EQ(a.GetInputName(0), "");
    // Outputs, in contrast, add up: element 0 gets o1 and o2, element 2 gets o3 and o4. So output
    // 1 of element 2 is o4, and index 2 there is past the end and gives an empty name.
    const uint32_t elements[] = {0, 0, 2, 2};
    const char* names[] = {"o1", "o2", "o3", "o4"};
    for (int i = 0; i < 4; ++i) a.AddOutput(7, elements[i], names[i]);
    EXPECT_EQ(a.GetOutputName(2, 1), "o4");
    EXPECT_EQ(a.GetOutputName(2, 2), "");
    EXPECT_EQ(a.GetNumOutputs(0), 2u);
    EXPECT_FALSE(a.HasOutput(1));
    // Taking away the last input drops the list itself, so Inputs gives null; NodeDeath, tested
    // further down, leaves an emptied list in place.
    EXPECT_TRUE(a.RemoveInput(1));
    EXPECT_EQ(a.Inputs(), nullptr);
    EXPECT_FALSE(a.RemoveInput(1));

    // Setting the type drops value and connections.
    a.SetType(kAttrFloat);
    EXPECT_EQ(a.Outputs(), nullptr);
    EXPECT_EQ(a.Value<kAttrVectorInt>(), nullptr);
    EXPECT_NE(a.Value<kAttrFloat>(), nullptr);

    // Names need not be unique: Find gives the first match, and it minds upper and lower case.
    XExtraAttributes list;
    list.Add(new XExtraAttribute)->SetName("twin");
    list.Add(new XExtraAttribute)->SetName("twin");
    EXPECT_EQ(list.Find("twin"), list.At(0));
    EXPECT_EQ(list.Find("Twin"), nullptr);
}

TEST_F(ExtraAttributeTest, InitialValuesOfSetType) {
    XExtraAttribute a;
    EXPECT_EQ(a.GetType(), kAttrBool);
    EXPECT_EQ(a.Name(), "default");
    a.SetType(kAttrMatrix);
    EXPECT_EQ(*a.Value<kAttrMatrix>(), XMatrix());
    a.SetType(kAttrFloat3);
    EXPECT_EQ(*a.Value<kAttrFloat3>(), XVector3(0, 0, 0));
    a.SetType(kAttrVectorString);
    EXPECT_EQ(a.GetNumElements(), 0u);
    a.SetType(kAttrString);
    EXPECT_EQ(*a.Value<kAttrString>(), "");
    // A single value counts as one element, even an empty string, while a new vector has none.
    EXPECT_EQ(a.GetNumElements(), 1u);
    EXPECT_FALSE(a.IsArray());
    // Goes through the type codes by adding one, so they have to be consecutive, and each needs a
    // word that leads back to it.
    for (int type = kAttrBool; type <= kAttrVectorMatrix; ++type)
        EXPECT_EQ(ExtraAttributeTypeOfWord(ExtraAttributeTypeWord(type)), type);
    EXPECT_EQ(ExtraAttributeTypeOfWord("Bool"), kAttrUnknown);
    EXPECT_EQ(ExtraAttributeTypeWord(kAttrUnknown), nullptr);
}

TEST_F(ExtraAttributeTest, CloneCopiesValuesWithoutConnections) {
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kAllTypes), 0) << log.All();
    XBase* copy = model.FindNode("a")->Clone();
    ASSERT_NE(copy, nullptr);
    XExtraAttributes* attributes = copy->GetExtraAttributes();
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->Count(), 26u);
    EXPECT_FALSE(attributes->HasConnections());
    EXPECT_EQ(*copy->FindExtraAttribute("vs")->Value<kAttrVectorString>()->Data(), "one");
    EXPECT_EQ(copy->FindExtraAttribute("mat")->Value<kAttrMatrix>()->m[3][3], 16.0f);
}

TEST_F(ExtraAttributeTest, NodeDeathFollowsTheDeleteFlags) {
    struct Case {
        uint32_t clear;
        uint32_t outputsLeft;
        bool inputLeft;
    };
    // The flags named here are cleared, so with 0 both kinds of connection go with the dying node:
    // the two outputs to node 9 are removed, 1 of 3 is left, and the input is gone. With the
    // output flag cleared all 3 outputs stay; with the input flag cleared the input stays.
    const Case cases[] = {{0, 1, false}, {kDeleteOutputConnections, 3, false}, {kDeleteInputConnections, 1, true}};
    for (const Case& c : cases) {
        XModel model;
        XExtraAttribute* a = NodeWithAttribute(model, "default", kAttrBool);
        XBase* node = model.FindNode("node1");
        a->AddOutput(9, 0, "x");
        // The output to node 4 sits between the two to node 9, so removal has to handle a match at
        // either end and keep the middle one.
        a->AddOutput(4, 0, "keep");
        a->AddOutput(9, 0, "y");
        a->SetInput(9, 0, "in");
        model.GetDeleteFlags().Clear(c.clear);
        EXPECT_TRUE(node->NodeDeath(9));
        EXPECT_EQ(a->Outputs()->Size(), c.outputsLeft) << c.clear;
        EXPECT_EQ(a->HasInput(0), c.inputLeft) << c.clear;
        ASSERT_NE(a->Inputs(), nullptr); // an emptied list stays
        if (c.outputsLeft == 1) {
            EXPECT_EQ(a->GetOutputName(0, 0), "keep");
        }
    }
}

TEST_F(ExtraAttributeTest, HostileBinaryCountsAreRefusedBeforeAllocating) {
    XModel model;
    // Each count is refused against the bytes that follow it, before anything is sized from it.
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const std::string attribute = Le32(kAttrInt) + Le16(1) + "a" + Le32(1);
    // A connection takes at least 10 bytes, two four-byte numbers and a two-byte name length, so
    // 25 bytes have room for 2 and 34 for 3, far below the counts claimed. In the last case a name
    // of 40 characters has 9 bytes behind it: five letters and one four-byte number.
    const Case cases[] = {
        {"attribute count", Le32(0xFFFFFFFFu) + std::string(20, '\0'), "expected to read/write -1 elements got 3"},
        {"input count", Le32(1) + attribute + Le32(0x40000000u) + std::string(25, '\0'),
         "expected to read/write 1073741824 elements got 2"},
        {"output count", Le32(1) + attribute + Le32(0) + Le32(0x10000000u) + std::string(34, '\0'),
         "expected to read/write 268435456 elements got 3"},
        {"cut inside a connection",
         Le32(2) + attribute + Le32(0) + Le32(0) + Le32(kAttrInt) + Le16(1) + "b" + Le32(2) + Le32(1) + Le32(3) +
             Le32(0) + Le16(40) + "short" + Le32(0),
         "expected to read/write 40 elements got 9"},
    };
    for (const Case& c : cases) {
        log.messages.clear();
        XExtraAttributes list;
        EXPECT_FALSE(ReadBytes(list, c.bytes, &model)) << c.name;
        EXPECT_TRUE(log.Has(kLogError, c.message)) << c.name << "\n" << log.All();
        // Only attributes read completely stay; no slot is left unfilled.
        for (uint32_t i = 0; i < list.Count(); ++i) ASSERT_NE(list.At(i), nullptr) << c.name;
        // In the last case a is complete and may stay, while b, cut off in its connection, is
        // dropped.
        EXPECT_LE(list.Count(), 1u) << c.name;
    }

    // In a file, the node that holds such a record is dropped and the next chunk read.
    std::string name = "bad";
    std::string body = Le16(3) + name + Le32(4) + Le32(0xFFFFFFFFu);
    std::string good = Le16(4) + "good" + Le32(5);
    // The header of the first chunk has 1 in its second field, where the second chunk, which has
    // no attributes, has 0. The size field, 8 for the header plus the body, tells where the next
    // chunk begins, and the load as a whole still returns 0.
    std::string file = std::string("|VRQ_004B#0000#00000000|") + Le16(0) + Le16(18) + std::string("\x01\0", 2) +
                       Le32(static_cast<uint32_t>(8 + body.size())) + body + Le16(18) + std::string(2, '\0') +
                       Le32(static_cast<uint32_t>(8 + good.size())) + good;
    std::string path = TempPath("hostile.vrq");
    VRQTest::WriteFile(path, file);
    XModel loaded;
    EXPECT_EQ(loaded.Load(path), 0) << log.All();
    EXPECT_EQ(loaded.FindNode("bad"), nullptr);
    EXPECT_NE(loaded.FindNode("good"), nullptr);
}

TEST_F(ExtraAttributeTest, StringsBeyondTheFileLimitAreRefusedWithAMessage) {
    XModel model;
    // A length of 70000 does not fit the two bytes that binary has for it, at most 65535. The size
    // still adds up in full: type 4, name length 2, name 4, string length 2, the characters, and 8
    // for the connection counts.
    XExtraAttribute* s = NodeWithAttribute(model, "long", kAttrString);
    *s->Value<kAttrString>() = std::string(70000, 'x');
    // The size counts what the string form would hold; the write itself is refused.
    EXPECT_EQ(s->GetDataSize(), 4u + 2 + 4 + 2 + 70000 + 8);
    model.GetSaveFlags().Clear(kSaveAscii);
    EXPECT_EQ(model.Save(TempPath("long.vrq")), 4);
    EXPECT_TRUE(log.Has(kLogError, "longer than the 65535")) << log.All();
    // Text has no such limit.
    XModel back;
    ASSERT_EQ(VRQTest::ReadText(back, VRQTest::AsciiOf(model)), 0) << log.All();
    EXPECT_EQ(back.FindNode("node1")->FindExtraAttribute("long")->Value<kAttrString>()->size(), 70000u);
}

TEST_F(ExtraAttributeTest, SaveFlag64DecidesWhetherAttributesAreWritten) {
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kAllTypes), 0) << log.All();
    XBase* a = model.FindNode("a");
    uint32_t withAttributes = a->GetDataSize();
    model.GetSaveFlags().Clear(kSaveExtraAttributes);
    std::string text = VRQTest::AsciiOf(model);
    EXPECT_EQ(text.find("EXTRA_ATTRIBUTES"), std::string::npos);
    EXPECT_EQ(text.find("CONNECTIONS"), std::string::npos);
    // The size shrinks by exactly the block's own size, so it stays equal to the bytes that are
    // written with the flag cleared.
    EXPECT_EQ(a->GetDataSize(), withAttributes - a->GetExtraAttributes()->GetDataSize());
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    XModel second;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("flag.vrq"), second), 0) << log.All();
    // Loaded back, the node has no attribute list at all, not an empty one.
    EXPECT_EQ(second.FindNode("a")->GetExtraAttributes(), nullptr);
}

// A binary name that begins with a closing brace would end the text block early: it is read as "_...".
TEST_F(ExtraAttributeTest, ABinaryNameBeginningWithABraceIsReadSoThatTheTextReadsBack) {
    XModel model;
    XExtraAttributes binary;
    // One int attribute with a two-character name, the value 7 and no connections. Just the brace
    // is replaced, so the name keeps its length and its x.
    ASSERT_TRUE(ReadBytes(binary, Le32(1) + Le32(kAttrInt) + Le16(2) + "}x" + Le32(7) + Le32(0) + Le32(0), &model));
    ASSERT_EQ(binary.Count(), 1u);
    EXPECT_EQ(binary.At(0)->Name(), "_x");
    XTextOut out;
    binary.Write(out);
    XExtraAttributes back;
    XTextIn in(out.Take().substr(std::string("\tEXTRA_ATTRIBUTES").size()));
    ASSERT_TRUE(back.Read(in, "n"));
    ASSERT_EQ(back.Count(), 1u);
    EXPECT_EQ(*back.At(0)->Value<kAttrInt>(), 7);
}
