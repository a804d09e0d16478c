/*
 * Checks the text a ChunkWriter puts into a file, from single value lines to attributes read from
 * scene nodes. Most cases pass a lambda to Written, which runs it on a new writer and returns the
 * file's content. Number formatting is compared with a standard stream in the classic locale, for
 * default and for changed formats. The rest covers helpers around the writer: world scale, matrix
 * axis scale, formatting, name and MEL string conversion, and the record of chunks by id.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <locale>
#include <random>
#include <sstream>

#include "ChunkWriter.h"
#include "MatrixAxisScale.h"
#include "ExportFixture.h"
#include "Text.h"

using VRQ::ChunkWriter;

namespace {

class ChunkWriterTest : public ExportTest {
protected:
    // What the lines written by `write` put into a fresh file.
    template <typename Write>
    std::string Written(Write write, int depth = 0) {
        const std::string path = Path("lines.txt");
        {
            // The block ends the writer before the file is read, so output still held in a buffer
            // is not missed.
            ChunkWriter writer(path);
            writer.depth = depth;
            write(writer);
        }
        return ReadFile(path);
    }
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The format has no escape: a quote or a line end would end the value and let
// the rest of it write lines, even chunks, of its own.
TEST_F(ChunkWriterTest, AQuotedValueCannotEndEarly) {
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteStringValue("name", "a\"b\nc\rd"); }, 1), "\tname \"a_b_c_d\"\n");
    // Three characters were replaced but one warning is enough; it quotes the value as it was
    // given.
    ASSERT_EQ(vrqhost::messages(vrqhost::LogEntry::Warning).size(), 1u);
    EXPECT_NE(vrqhost::messages(vrqhost::LogEntry::Warning)[0].find("a\"b\nc\rd"), std::string::npos);
}

// A NaN is written as 0 in the lines for one float, three floats, vectors, colours and points, but
// WriteFloat2Value writes it as nan. Floats keep six significant digits, so 4567890 becomes
// 4.56789e+06.
TEST_F(ChunkWriterTest, ValueLines) {
    EXPECT_EQ(Written([](ChunkWriter& w) { EXPECT_TRUE(w.WriteIntValue("points", 8)); }, 2), "\t\tpoints 8\n");
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteFloatValue("f", kNaN); }), "f 0\n");
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteFloatValue("f", 0.1f); }), "f 0.1\n");
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteFloatValue("f", 4567890.0f); }), "f 4.56789e+06\n");
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteFloat2Value("uv", kNaN, 0.5f); }), "uv nan 0.5\n");
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteStringValue("name", ""); }), "name \"\"\n");
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteStringValue("name", "a\\b"); }, 1), "\tname \"a\\b\"\n");
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteFloat3Value("p", 1, kNaN, 0.333333333f); }), "p 1 0 0.333333\n");
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteVectorValue("v", MVector(1.5, std::nan(""), -2)); }), "v 1.5 0 -2\n");
    // Alpha is not written: the 0.5 given as the fourth component has no place in the line.
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteColourValue("c", MColor(0.25f, kNaN, 1.0f, 0.5f)); }),
              "c 0.25 0 1\n");
    // The Line calls without a key indent one level deeper than the writer's depth, so depth 1
    // gives two tabs.
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteIntLine(-3); }, 1), "\t\t-3\n");
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteFloatLine(kNaN); }), "\t0\n");
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WritePointLine(MPoint(1.25, 2, std::nan(""), 7)); }), "\t1.25 2 0\n");
    // An array line holds the count, two spaces and the values. An empty array leaves one space
    // after its 0.
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteIntArrayValue("ids", MIntArray(std::vector<int>{4, 5, 6})); }),
              "ids 3  4 5 6\n");
    EXPECT_EQ(Written([](ChunkWriter& w) { w.WriteIntArrayValue("ids", MIntArray()); }), "ids 0 \n");
}

TEST_F(ChunkWriterTest, ScaledValuesClearNanScaleComponentsForTheCaller) {
    MFloatVector scale(2.0f, kNaN, 1.0f);
    EXPECT_EQ(Written([&](ChunkWriter& w) { w.WriteFloat3Value("p", 1, 1, 1, &scale); }), "p 2 0 1\n");
    // The NaN in the scale is replaced in the caller's own vector, not just in the written line,
    // so later uses of that vector see 0.
    EXPECT_EQ(scale.y, 0.0f);
    MFloatVector half(0.5f, 0.5f, 2.0f);
    EXPECT_EQ(Written([&](ChunkWriter& w) { w.WriteVectorValue("v", MVector(2, 4, 8), &half); }), "v 1 2 16\n");
    EXPECT_EQ(Written([&](ChunkWriter& w) { w.WriteColourValue("c", MColor(1, 1, 1), &half); }), "c 0.5 0.5 2\n");
}

TEST_F(ChunkWriterTest, ValueLinesReportAStreamError) {
    // The folder does not exist, so the stream cannot open its file, and each value call must
    // return false.
    ChunkWriter writer(Path("missing/folder/file.txt"));
    EXPECT_FALSE(writer.WriteIntValue("points", 1));
    EXPECT_FALSE(writer.WriteStringValue("name", "x"));
}

TEST_F(ChunkWriterTest, PlugHelpersWriteTheAttributeOrNothing) {
    mel("createNode transform -n t; setAttr t.translate 1 2 3; setAttr t.visibility 0;"
        "addAttr -ln label -dt \"string\" t; setAttr -type \"string\" t.label \"hello\";");
    const MObject t = Node("t");
    bool ok = false;
    // The last argument is a factor: translateX is 1 and comes out as 2.
    EXPECT_EQ(Written([&](ChunkWriter& w) { ok = w.WritePlugFloat("tx", t, "translateX", 2.0f); }), "tx 2\n");
    EXPECT_TRUE(ok);
    // A missing attribute leaves no line at all, not even the key, and the result is false.
    EXPECT_EQ(Written([&](ChunkWriter& w) { ok = w.WritePlugFloat("tx", t, "noSuchAttribute", 1.0f); }), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(Written([&](ChunkWriter& w) { ok = w.WritePlugInt("vis", t, "visibility"); }), "vis 0\n");
    EXPECT_EQ(Written([&](ChunkWriter& w) { ok = w.WritePlugString("label", t, "label"); }), "label \"hello\"\n");
    EXPECT_TRUE(ok);
    MFloatVector scale(1, 10, 100);
    // The scale works by component: 1 2 3 times 1 10 100 gives 1 20 300.
    EXPECT_EQ(Written([&](ChunkWriter& w) { ok = w.WritePlugFloat3("t", t, "translate", &scale); }), "t 1 20 300\n");
    EXPECT_TRUE(ok);
    // A plug without three children writes nothing.
    EXPECT_EQ(Written([&](ChunkWriter& w) { ok = w.WritePlugFloat3("t", t, "visibility"); }), "");
    EXPECT_FALSE(ok);
}

// Files written before the writer formatted numbers itself must come out the same: every
// number, written with << or as part of a line, is the text of a default classic stream.
TEST_F(ChunkWriterTest, NumbersAreThoseOfADefaultStream) {
    // These values sit at the edges of the format. For example, 999999.5 has seven digits and
    // rounds up to 1e+06, which switches it to the exponent form. Both signs of zero, infinity and
    // NaN are here too.
    std::vector<float> floats = {0.0f, -0.0f, 1.0f, 0.1f, -2.5f, 999999.5f, 9999995.0f, 1e-5f, 9.999995e-5f,
                                 123456.5f, 1e38f, std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), kNaN, -kNaN};
    std::vector<double> doubles = {0.5, -1e300, 1e-300, 4.9e-324, 0.1 + 0.2, 1234565.0, -std::nan("")};
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937_64 random(41);
    for (int i = 0; i < 200000; ++i) {
        const uint64_t bits = random();
        float f;
        const uint32_t low = static_cast<uint32_t>(bits);
        // Copying raw bits reaches the whole range of floats, including denormals, infinities and
        // NaNs, which arithmetic on random numbers would seldom hit. The values of everyday size
        // added below run from -10000 to 10000 in steps of a thousandth.
        std::memcpy(&f, &low, sizeof f);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        floats.push_back(f);
        doubles.push_back(d);
        // Values of everyday size, where ties at the sixth digit lie.
        floats.push_back(static_cast<float>(static_cast<int64_t>(bits % 20000001) - 10000000) / 1000.0f);
    }
    const std::vector<long long> integers = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                             std::numeric_limits<long long>::min(), 4294967295LL};
    std::ostringstream expected;
    expected.imbue(std::locale::classic());
    const std::string written = Written([&](ChunkWriter& w) {
        for (float f : floats) {
            // Each number goes out twice, straight to the writer and through a line object. At
            // depth 0 the line adds no tab, so the expected text is the bare number both times.
            w << f << '\n';
            w.Line() << f << '\n';
            expected << f << '\n' << f << '\n';
        }
        for (double d : doubles) {
            w << d << '\n';
            w.IndentedLine() << d << '\n';
            expected << d << '\n' << d << '\n';
        }
        for (long long v : integers) {
            // The casts send the same value through the overloads for three integer types;
            // 4294967295 becomes -1 as an int.
            w << v << ' ' << static_cast<int>(v) << ' ' << static_cast<unsigned>(v) << '\n';
            w.Line() << v << ' ' << static_cast<int>(v) << ' ' << static_cast<unsigned>(v) << '\n';
            for (int copy = 0; copy < 2; ++copy)
                expected << v << ' ' << static_cast<int>(v) << ' ' << static_cast<unsigned>(v) << '\n';
        }
    });
    ASSERT_EQ(written.size(), expected.str().size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, which run to hundreds
    // of thousands of lines.
    EXPECT_TRUE(written == expected.str());
}

// A converter that asks its stream for another format gets the standard one.
TEST_F(ChunkWriterTest, AStreamFormatOtherThanTheDefaultIsKept) {
    // Takes a plain ostream, so the very same code drives the writer and the standard stream.
    // Width holds for one value only, while precision, fill and sign last until changed, and the
    // steps depend on that order.
    const auto write = [](std::ostream& out) {
        out << std::fixed << 1.5 << ' ' << std::setprecision(2) << 0.125f << std::defaultfloat << ' ' << 2.0 << ' '
            << std::setprecision(6) << std::showpos << 3.0 << ' ' << 4 << std::noshowpos << ' ' << std::setw(4) << 7
            << ' ' << std::hex << 255 << std::dec << ' ' << std::setw(5) << std::setfill('0') << 1.5 << ' '
            << std::scientific << std::uppercase << 1e-7;
    };
    std::ostringstream expected;
    expected.imbue(std::locale::classic());
    write(expected);
    // Pins the reference text itself, so that the comparison below does not rest on two streams
    // merely agreeing.
    EXPECT_EQ(expected.str(), "1.500000 0.12 2 +3 +4    7 ff 001.5 1.000000E-07");
    EXPECT_EQ(Written([&](ChunkWriter& w) { write(w); }), expected.str());
}

TEST_F(ChunkWriterTest, WorldScale) {
    mel("createNode transform -n grp; setAttr grp.scale 2 3 4; createNode transform -n child -p grp;"
        "setAttr child.scale 1 1 0.5;");
    MDagPath path;
    MSelectionList list;
    list.add("child");
    list.getDagPath(0, path);
    UseOptions("-scaling_factor=0.01;-remove_scale=1");
    MFloatVector s = VRQ::WorldScale(path);
    // The scales along the path multiply, then the factor applies: x is 2 * 1 * 0.01, y is 3 * 1 *
    // 0.01 and z is 4 * 0.5 * 0.01.
    EXPECT_FLOAT_EQ(s.x, 0.02f);
    EXPECT_FLOAT_EQ(s.y, 0.03f);
    EXPECT_FLOAT_EQ(s.z, 0.02f);
    UseOptions("-scaling_factor=0.01;-remove_scale=0");
    s = VRQ::WorldScale(path);
    // Without remove_scale the transforms do not count and the factor alone remains.
    EXPECT_FLOAT_EQ(s.x, 0.01f);
    EXPECT_FLOAT_EQ(s.z, 0.01f);
}

TEST(TextTest, FormatHasNoLengthLimit) {
    // 5000 characters are more than a fixed buffer of common size would hold.
    const std::string word(5000, 'w');
    EXPECT_EQ(VRQ::Format("<%s|%03d>", word.c_str(), 7), "<" + word + "|007>");
    EXPECT_EQ(VRQ::Format("%s", ""), "");
}

// Names written as one token: nothing in them may split the token.
TEST(TextTest, UnderscoreNameLeavesNoWhiteSpace) {
    EXPECT_EQ(VRQ::UnderscoreName("light map"), "light_map");
    // Each white space character gets an underscore of its own, so the return and the space at the
    // end give two.
    EXPECT_EQ(VRQ::UnderscoreName(" a\tb\nc\r "), "_a_b_c__");
    EXPECT_EQ(VRQ::UnderscoreName("map1"), "map1");
    EXPECT_EQ(VRQ::UnderscoreName(""), "");
}

TEST(MatrixAxisScale, RowLengthsOfTheAxesOnly) {
    MMatrix m;
    m(0, 0) = 3;
    m(0, 3) = 100;  // column 3 and row 3 are not axes
    // Row 1 has the length sqrt(0.36 + 0.64) = 1, which shows that the whole row counts and not
    // just its diagonal element. Row 2 is left with no length and gives 0.
    m(1, 0) = 0.6;
    m(1, 1) = 0.8;
    m(2, 2) = 0;
    m(3, 0) = 7;
    EXPECT_EQ(VRQ::MatrixAxisScale(m), (VRQ::AxisScale{3, 1, 0}));
}

TEST(TextTest, MelStringLiteralEscapesEverythingThatCouldEndIt) {
    EXPECT_EQ(VRQ::MelStringLiteral("plain"), "\"plain\"");
    // Quote, backslash, line end, tab and return each become a backslash and one character, so the
    // literal stays on one line.
    EXPECT_EQ(VRQ::MelStringLiteral("a\"b\\c\nd\te\rf"), "\"a\\\"b\\\\c\\nd\\te\\rf\"");
}

TEST_F(ChunkWriterTest, TheFirstChunkOfAnIdStaysAndOtherIdsFindNone) {
    Written([](ChunkWriter& w) {
        // Id 7 is recorded twice and must keep BONE, the first keyword. The ids also arrive out of
        // order, 7 before 2 and 3.
        w.RecordChunk(7, "BONE", VRQ::ChunkHeader::kKeyword);
        w.RecordChunk(7, "LOCATOR", VRQ::ChunkHeader::kInheritedNone);
        w.RecordChunk(2, "LOCATOR", VRQ::ChunkHeader::kInheritedNone);
        w.RecordChunk(3, "LOCATOR", VRQ::ChunkHeader::kKeyword);
        struct Expect {
            unsigned id;
            const char* keyword;
            VRQ::ChunkHeader header;
        } expected[] = {{7, "BONE", VRQ::ChunkHeader::kKeyword},
                        {2, "LOCATOR", VRQ::ChunkHeader::kInheritedNone},
                        {3, "LOCATOR", VRQ::ChunkHeader::kKeyword}};
        for (const Expect& e : expected) {
            const VRQ::OpenedChunk* chunk = w.FindChunk(e.id);
            ASSERT_NE(chunk, nullptr) << e.id;
            EXPECT_EQ(chunk->keyword, e.keyword) << e.id;
            EXPECT_EQ(chunk->header, e.header) << e.id;
        }
        // The ids that find nothing lie below, between and above the recorded ones. The last is
        // far too large to serve as a plain array index without a range check.
        for (unsigned id : {0u, 1u, 4u, 8u, 4000000000u}) EXPECT_EQ(w.FindChunk(id), nullptr) << id;
    });
}

} // namespace
