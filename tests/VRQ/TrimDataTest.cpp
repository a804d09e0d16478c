// Trim data of parametric surfaces: the text block, the binary form and its
// size, hostile counts, and deep copies.
#include "TestSupport.h"

#include <memory>

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {

using VRQTest::kHeader;

// One region, one outer boundary, one curve of degree 1 with two knots and two points.
const std::string kSampleText =
    "\tnum_regions 1\n"
    "\tREGION {\n"
    "\t\tnum_boundaries 1\n"
    "\t\tBOUNDARY {\n"
    "\t\t\ttype OuterBoundary_AntiClockWise\n"
    "\t\t\tnum_curves 1\n"
    "\t\t\tTRIM_CURVE {\n"
    "\t\t\t\t2d_parametric_curve\n"
    "\t\t\t\tdegree 1\n"
    "\t\t\t\tknots 2\n"
    "\t\t\t\t0 1 \n"
    "\t\t\t\tcvs 2\n"
    "\t\t\t\t\t0 0.5\n"
    "\t\t\t\t\t1 0.25\n"
    "\t\t\t\t3d_local_curve\n"
    "\t\t\t\tdegree 1\n"
    "\t\t\t\tknots 2\n"
    "\t\t\t\t0 1 \n"
    "\t\t\t\tcvs 2\n"
    "\t\t\t\t\t0 0 0\n"
    "\t\t\t\t\t1 2 3\n"
    "\t\t\t}\n"
    "\t\t}\n"
    "\t}\n";

// Builds the curve of kSampleText. The text puts u and v of a point on one line, but they are kept
// in two arrays, so the points (0, 0.5) and (1, 0.25) are pushed in step and both arrays must end
// up equally long.
XTrimCurve SampleCurve() {
    XTrimCurve c;
    c.degree2d = 1;
    c.degree3d = 1;
    for (float k : {0.0f, 1.0f}) {
        c.knots2d.PushBack(k);
        c.knots3d.PushBack(k);
    }
    c.u.PushBack(0);
    c.v.PushBack(0.5f);
    c.u.PushBack(1);
    c.v.PushBack(0.25f);
    c.cvs3d.PushBack(XVector3(0, 0, 0));
    c.cvs3d.PushBack(XVector3(1, 2, 3));
    return c;
}

XTrimData Sample() {
    XTrimData trim;
    trim.Regions().PushBack(XTrimRegion());
    trim.Regions()[0].boundaries.PushBack(XTrimBoundary());
    // The reference points into the region's array, so it is taken after the PushBack that creates
    // the boundary.
    XTrimBoundary& boundary = trim.Regions()[0].boundaries[0];
    boundary.type = kOuterBoundaryAntiClockWise;
    boundary.curves.PushBack(SampleCurve());
    return trim;
}

std::string TextOf(const XTrimData& trim) {
    XTextOut out;
    EXPECT_TRUE(trim.Write(out));
    return out.Take();
}

// Reads a block; true when the stream is still good.
bool ReadBlock(XTrimData& trim, const std::string& text) {
    XTextIn in(text);
    return trim.Read(in).Good();
}

// DoData serves both directions and the stream decides which, so trim cannot be const even though
// writing is all that happens here.
std::string BytesOf(XTrimData& trim) {
    return VRQTest::BytesWrittenBy([&trim](XFileIO& io) { return trim.DoData(io); });
}

bool ReadBytes(XTrimData& trim, const std::string& bytes) {
    return VRQTest::ReadBytesWith(bytes, [&trim](XFileIO& io) { return trim.DoData(io); });
}

void Put32(std::string& bytes, uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); }

} // namespace

class TrimDataTest : public LibraryTest {};

TEST_F(TrimDataTest, WritesTheBlockAndReadsItBack) {
    XTrimData trim = Sample();
    EXPECT_EQ(TextOf(trim), kSampleText);
    XTrimData back;
    ASSERT_TRUE(ReadBlock(back, kSampleText)) << log.All();
    EXPECT_EQ(TextOf(back), kSampleText);
    EXPECT_TRUE(log.messages.empty()) << log.All();

    XTrimData empty;
    EXPECT_EQ(TextOf(empty), "\tnum_regions 0\n");
    // With no regions the block ends at the count. The stream stays good with next_key unread, so
    // the caller can go on with its own keys.
    ASSERT_TRUE(ReadBlock(empty, "num_regions 0 next_key"));
    EXPECT_EQ(empty.Regions().Size(), 0u);
}

TEST_F(TrimDataTest, BoundaryTypeWordsMatchExactly) {
    struct Case {
        const char* word;
        uint32_t type;
    };
    // Type words are matched whole and by case: the lower-case word and the one with a trailing X
    // both fall back to 0 without a log line. The block's keywords are looser, as the lower-case
    // region and boundary below are accepted.
    const Case cases[] = {
        {"InnerBoundary_ClockWise", 0},
        {"OuterBoundary_AntiClockWise", 1},
        {"BoundarySegment_CurveOnFace", 2},
        {"ClosedBoundarySegment_ClosedCurveOnFace", 3},
        {"outerboundary_anticlockwise", 0},
        {"OuterBoundary_AntiClockWiseX", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string text = "num_regions 1 region { num_boundaries 1 boundary { type " + std::string(c.word) +
                           " num_curves 0 } }";
        XTrimData trim;
        ASSERT_TRUE(ReadBlock(trim, text)) << log.All();
        EXPECT_EQ(trim.Regions()[0].boundaries[0].type, c.type);
        EXPECT_NE(TextOf(trim).find(std::string("\t\t\ttype ") + TrimBoundaryWord(c.type) + "\n"), std::string::npos);
    }
    EXPECT_TRUE(log.messages.empty()) << log.All();
    // A type outside the table (only a binary file can carry one) is written as the first word.
    EXPECT_STREQ(TrimBoundaryWord(7), "InnerBoundary_ClockWise");
}

TEST_F(TrimDataTest, BadBlocksFailTheStream) {
    const std::string curveStart = "num_regions 1 region { num_boundaries 1 boundary { type InnerBoundary_ClockWise "
                                   "num_curves 1 trim_curve { ";
    struct Case {
        const char* name;
        std::string text;
        const char* error; // logged at error level, or null
    };
    // The huge counts are followed by little or no data, so reading must stop when the text runs
    // out and not trust the count. In the last case the two braces close the curve and the
    // boundary; the region's brace is then missing, and the word found in the log line is empty.
    const Case cases[] = {
        {"wrong first curve key", curveStart + "none degree 1", "Expected 2d_parametric_curve got none [TrimData:"},
        {"missing brace", "num_regions 1 region num_boundaries 0 }", "Expected { got num_boundaries [TrimData:"},
        {"negative regions", "num_regions -1", "Negative element count -1"},
        {"negative boundaries", "num_regions 1 region { num_boundaries -2 }", "Negative element count -2"},
        {"negative curves",
         "num_regions 1 region { num_boundaries 1 boundary { type InnerBoundary_ClockWise num_curves -1 } }",
         "Negative element count -1"},
        {"negative 2d knots", curveStart + "2d_parametric_curve degree 1 knots -3", "Negative element count -3"},
        {"negative 2d cvs", curveStart + "2d_parametric_curve degree 1 knots 0 cvs -4", "Negative element count -4"},
        {"negative 3d cvs",
         curveStart + "2d_parametric_curve degree 1 knots 0 cvs 0 3d_local_curve degree 1 knots 0 cvs -5",
         "Negative element count -5"},
        {"unparsable count", "num_regions many", nullptr},
        {"unparsable degree", curveStart + "2d_parametric_curve degree one knots 0", nullptr},
        {"huge region count", "num_regions 2000000000 region { num_boundaries 0 }", nullptr},
        {"huge cvs count", curveStart + "2d_parametric_curve degree 1 knots 0 cvs 2000000000 0 1", nullptr},
        {"missing closing brace of a curve",
         curveStart + "2d_parametric_curve degree 1 knots 0 cvs 0 3d_local_curve degree 1 knots 0 cvs 0 } }",
         "Expected } got  [TrimData:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases expect the same text, such as "Negative element count -1", so a message
        // left by an earlier case would let a later one pass.
        log.messages.clear();
        XTrimData trim;
        EXPECT_FALSE(ReadBlock(trim, c.text));
        if (c.error) {
            EXPECT_TRUE(log.Has(kLogError, c.error)) << log.All();
        }
    }
}

TEST_F(TrimDataTest, BinaryFormAndSize) {
    XTrimData trim = Sample();
    // 4 + region (4 + boundary (8 + curve (28 + 4 * (2 + 2 + 2 + 3 * 2 + 2))))
    EXPECT_EQ(trim.GetDataSize(), 100u);
    std::string bytes = BytesOf(trim);
    EXPECT_EQ(bytes.size(), 100u);
    XTrimData back;
    ASSERT_TRUE(ReadBytes(back, bytes)) << log.All();
    EXPECT_EQ(TextOf(back), kSampleText);
    // A 3D point takes three floats in the file, x, y and z. Its w is not stored and must come
    // back as 0.
    EXPECT_EQ(back.Regions()[0].boundaries[0].curves[0].cvs3d[1].w, 0.0f);

    // Every cut short of the end fails.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        XTrimData part;
        EXPECT_FALSE(ReadBytes(part, bytes.substr(0, cut))) << cut;
    }
    EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write")) << log.All();

    // Counts the file cannot hold are refused before anything is made.
    std::string huge;
    // A count of 0xFFFFFFFF with no bytes after it must leave the region list empty.
    Put32(huge, 0xFFFFFFFFu);
    XTrimData none;
    EXPECT_FALSE(ReadBytes(none, huge));
    EXPECT_EQ(none.Regions().Size(), 0u);
}

TEST_F(TrimDataTest, UAndVOfDifferentLengthsAreRefused) {
    XTrimData trim = Sample();
    // A third v value leaves u with two. Both writers check this before they put out anything: the
    // text write returns false, and the binary form is empty, without even the region count.
    trim.Regions()[0].boundaries[0].curves[0].v.PushBack(9);
    XTextOut out;
    EXPECT_FALSE(trim.Write(out));
    EXPECT_TRUE(log.Has(kLogError, "Trim curve has 2 u values and 3 v values")) << log.All();
    EXPECT_TRUE(BytesOf(trim).empty());

    // A file whose curve has two u values and one v value.
    std::string bytes;
    // One region, one boundary, one curve, then a u count of 2. The eight zero bytes are the two u
    // values, and the 1 after them is the v count, so the arrays disagree by one. The remaining
    // zeros are the v value and the other five fields of the curve.
    for (uint32_t n : {1u, 1u, 1u, 2u}) Put32(bytes, n);
    bytes.append(8, '\0');
    Put32(bytes, 1);
    bytes.append(4 + 4 * 5, '\0');
    log.messages.clear();
    XTrimData read;
    EXPECT_FALSE(ReadBytes(read, bytes));
    EXPECT_TRUE(log.Has(kLogError, "Trim curve has 2 u values and 1 v values")) << log.All();
}

TEST_F(TrimDataTest, CopiesShareNoRecord) {
    // The source is held by pointer so that it can be destroyed before the copy is read. It is
    // changed at three depths first: a value in a curve, a boundary's type and the length of the
    // boundary list. A copy that shared storage at one of these levels would show the change or
    // read freed memory.
    auto source = std::make_unique<XTrimData>(Sample());
    XTrimData copy(*source);
    source->Regions()[0].boundaries[0].curves[0].u[0] = 42;
    source->Regions()[0].boundaries[0].type = kBoundarySegmentCurveOnFace;
    source->Regions()[0].boundaries.PushBack(XTrimBoundary());
    source.reset();
    EXPECT_EQ(TextOf(copy), kSampleText);
}

TEST_F(TrimDataTest, MismatchedBlockFailsTheSurfaceRead) {
    // Before, the surface read as good and the following chunk was misparsed.
    const std::string text = kHeader +
                             "BEZIER_PATCH p\n{\n\tid 1\n\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n"
                             "\tis_trimmed 1\n\tnum_regions 1\n\tREGION {\n\t\tnum_boundary 0\n\t}\n}\n"
                             "LATTICE l\n{\n\tid 2\n\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n"
                             "\tdivisions_s 1\n\tdivisions_t 1\n\tdivisions_u 1\n}\n";
    XModel model;
    // The misspelt key is met inside the trim block, two levels below the file reader. The failure
    // must pass from the trim data through the surface to the result of the whole read, which is
    // 4.
    EXPECT_EQ(VRQTest::ReadText(model, text), 4);
    EXPECT_TRUE(log.Has(kLogError, "Expected num_boundaries got num_boundary [TrimData:")) << log.All();
}
