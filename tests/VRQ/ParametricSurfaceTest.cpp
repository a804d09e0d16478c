// Bezier patches, Hermite patches and NURBS surfaces: bodies in both forms with
// and without trim data, the text-only rules of the grid, and copying.
#include "TestSupport.h"

#include <vector>

using namespace VRQ;
using VRQTest::BodyOf;
using VRQTest::LibraryTest;
using VRQTest::ReadBody;

namespace {

using VRQTest::kHeader;
// The geometry part of a body with no points. It has to come before a surface's own lines, because
// the trim block and the NURBS keys are read after it.
const std::string kGeometryLines = "\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n";

// A trim block: one region per entry, one boundary per word, each boundary with one curve.
std::string TrimBlock(const std::vector<std::vector<std::string>>& regions) {
    // The counter n runs across regions and is not reset, so two boundaries in one block don't
    // hold the same curve. The second boundary gets knots "0 2", a last 2D point "2 0.25" and a 3D
    // point "1 2 2", which makes a swapped or repeated curve visible in the text. An empty outer
    // list still gives is_trimmed 1 with num_regions 0, and an empty inner list gives a region
    // with num_boundaries 0.
    std::string text = "\tis_trimmed 1\n\tnum_regions " + std::to_string(regions.size()) + "\n";
    int n = 0;
    for (const auto& words : regions) {
        text += "\tREGION {\n\t\tnum_boundaries " + std::to_string(words.size()) + "\n";
        for (const std::string& word : words) {
            std::string k = std::to_string(++n);
            text += "\t\tBOUNDARY {\n\t\t\ttype " + word +
                    "\n\t\t\tnum_curves 1\n\t\t\tTRIM_CURVE {\n\t\t\t\t2d_parametric_curve\n\t\t\t\tdegree 1\n"
                    "\t\t\t\tknots 2\n\t\t\t\t0 " + k + " \n\t\t\t\tcvs 2\n\t\t\t\t\t0 0.5\n\t\t\t\t\t" + k +
                    " 0.25\n\t\t\t\t3d_local_curve\n\t\t\t\tdegree 2\n\t\t\t\tknots 3\n\t\t\t\t0 0.5 1 \n"
                    "\t\t\t\tcvs 1\n\t\t\t\t\t1 2 " + k + "\n\t\t\t}\n\t\t}\n";
        }
        text += "\t}\n";
    }
    return text;
}

std::string Chunk(const char* keyword, const char* name, int id, const std::string& body) {
    // The body must end in a newline, since the closing brace is added straight after it.
    return std::string(keyword) + " " + name + "\n{\n\tid " + std::to_string(id) + "\n" + body + "}\n";
}

// The counts fit together as a NURBS surface needs: knots equal control points plus degree plus
// one. That is 4 + 3 + 1 = 8 along u and 2 + 1 + 1 = 4 along v. The two directions differ in every
// value, so a reader or writer that swaps u and v changes the text.
const char* const kNurbsLines =
    "\tdegree_u 3\n\tdegree_v 1\n\tnum_cvs_u 4\n\tnum_cvs_v 2\n\ttype_u 1\n\ttype_v 2\n"
    "\tknots_u 8\n\t\t0 0 0 0 1 1 1 1\n\tknots_v 4\n\t\t0 0 0.5 1\n";

} // namespace

class ParametricSurfaceTest : public LibraryTest {};

TEST_F(ParametricSurfaceTest, NewSurfacesWriteTheirOwnLinesAndSizes) {
    struct Case {
        int type;
        const char* lines; // after the geometry base's lines
        uint32_t bytes;    // after the geometry base's part
        uint16_t cvs;      // grid along u and v after construction
    };
    // The three kinds share a 7-byte part. The NURBS surface adds 10 bytes while both knot lists
    // are empty, giving 17. Type 37 starts with a 4 by 4 grid, and the other two start with an
    // empty one.
    const Case cases[] = {
        {37, "\tis_trimmed 0\n", 7, 4},
        {38, "\tis_trimmed 0\n", 7, 0},
        {39,
         "\tis_trimmed 0\n\tdegree_u 0\n\tdegree_v 0\n\tnum_cvs_u 0\n\tnum_cvs_v 0\n\ttype_u 0\n\ttype_v 0\n"
         "\tknots_u 0\n\t\t\n\tknots_v 0\n\t\t\n",
         17, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        XModel model;
        auto* surface = NodeCast<XParametricSurface>(model.CreateNode(c.type));
        ASSERT_NE(surface, nullptr);
        uint32_t geometrySize = 0;
        // BareBodyOf also fills geometrySize, so this comparison has to run before the size check
        // below it.
        EXPECT_EQ(BodyOf(*surface), VRQTest::BareBodyOf<XGeometry>(model, surface->Name(), &geometrySize) + c.lines);
        EXPECT_EQ(surface->GetDataSize(), geometrySize + c.bytes);
        EXPECT_EQ(surface->GetNumCvsU(), c.cvs);
        EXPECT_EQ(surface->GetNumCvsV(), c.cvs);
        EXPECT_EQ(surface->GetTrimData(), nullptr);
        for (int id : {0, 25, 26, 30, 36, c.type}) EXPECT_EQ(surface->HasFn(id), surface) << id;
        // A surface must not answer to a sibling's id: the NURBS surface is asked for 37, the two
        // patch kinds for 39.
        for (int id : {27, 31, c.type == 39 ? 37 : 39}) EXPECT_EQ(surface->HasFn(id), nullptr) << id;
        EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    }

    XModel model;
    auto* nurbs = NodeCast<XNurbsSurface>(model.CreateNode(39));
    XArray<float> u, v;
    // Lists of 7 and 6 knots show that both are counted: 13 floats of 4 bytes make the 52 in the
    // size check below. The setters are used without a matching grid or degree, so the size
    // follows from the lists themselves.
    for (int i = 0; i < 7; ++i) u.PushBack(static_cast<float>(i));
    for (int i = 0; i < 6; ++i) v.PushBack(static_cast<float>(i));
    nurbs->SetKnotsU(u);
    nurbs->SetKnotsV(v);
    uint32_t geometrySize = 0;
    // Called for the size it stores; the returned text is not needed here.
    VRQTest::BareBodyOf<XGeometry>(model, nurbs->Name(), &geometrySize);
    EXPECT_EQ(nurbs->GetDataSize(), geometrySize + 7 + 10 + 52);
}

TEST_F(ParametricSurfaceTest, EveryKindRoundTripsWithAndWithoutTrims) {
    // The order matters: each word stands at the index equal to its boundary type number, 0 to 3.
    // The loop over boundaries further down compares type with index.
    const std::vector<std::string> allWords = {"InnerBoundary_ClockWise", "OuterBoundary_AntiClockWise",
                                               "BoundarySegment_CurveOnFace",
                                               "ClosedBoundarySegment_ClosedCurveOnFace"};
    const std::string points = "\tpoints 2\n\t\t0 0 0\n\t\t1 0.5 -2\n\tdeformer_queue 0\n\tintermediate_object 0\n";
    // The letter prefixes make name order, id order and listing order the same, so the expected
    // text doesn't depend on which of them the writer follows. Two entries cover empty lists:
    // "d_trimmed" has a second region without boundaries, and "g_no_regions" is trimmed with no
    // region at all, which must not turn into is_trimmed 0.
    const std::string chunks =
        Chunk("BEZIER_PATCH", "a_plain", 1, points + "\tis_trimmed 0\n") +
        Chunk("BEZIER_PATCH", "b_trimmed", 2, kGeometryLines + TrimBlock({{"OuterBoundary_AntiClockWise"}})) +
        Chunk("HERMITE_PATCH", "c_plain", 3, points + "\tis_trimmed 0\n") +
        Chunk("HERMITE_PATCH", "d_trimmed", 4, kGeometryLines + TrimBlock({{"InnerBoundary_ClockWise"}, {}})) +
        Chunk("NURBS_SURFACE", "e_plain", 5, points + "\tis_trimmed 0\n" + kNurbsLines) +
        Chunk("NURBS_SURFACE", "f_trimmed", 6, points + TrimBlock({allWords, {allWords[1]}}) + kNurbsLines) +
        Chunk("NURBS_SURFACE", "g_no_regions", 7, kGeometryLines + TrimBlock({}) + kNurbsLines);
    XModel model, back;
    ASSERT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + chunks, chunks, TempPath("surfaces.vrq"), back))
        << log.All();
    auto* trimmed = NodeCast<XNurbsSurface>(back.FindNode("f_trimmed"));
    ASSERT_TRUE(trimmed && trimmed->GetTrimData());
    ASSERT_EQ(trimmed->GetTrimData()->Regions().Size(), 2u);
    const XArray<XTrimBoundary>& boundaries = trimmed->GetTrimData()->Regions()[0].boundaries;
    ASSERT_EQ(boundaries.Size(), 4u);
    // Region 0 was written from allWords, so the words must come back as types 0, 1, 2 and 3 in
    // that order.
    for (uint32_t t = 0; t < 4; ++t) EXPECT_EQ(boundaries[t].type, t);
    EXPECT_EQ(trimmed->GetDegreeU(), 3);
    EXPECT_EQ(trimmed->GetNumCvsV(), 2);
    EXPECT_EQ(trimmed->GetTypeV(), 2);

    // The trim data's bytes are the difference between a trimmed and an untrimmed body.
    XTrimData* trim = trimmed->GetTrimData();
    // Both sizes and the copy are taken while the trim data is still attached, because trim must
    // not be used once SetTrimData has replaced it.
    uint32_t withTrim = trimmed->GetDataSize();
    uint32_t trimBytes = trim->GetDataSize();
    XTrimData* kept = new XTrimData(*trim);
    trimmed->SetTrimData(nullptr);
    // The is_trimmed flag is present in both bodies, so dropping the trim data shrinks the size by
    // exactly trimBytes.
    EXPECT_EQ(trimmed->GetDataSize() + trimBytes, withTrim);
    // Hands the copy to the surface, which is why this test does not delete it.
    trimmed->SetTrimData(kept);
}

TEST_F(ParametricSurfaceTest, PatchGridComesFromBinaryOnly) {
    XModel model;
    XBezierPatch patch(&model);
    // A patch's text stops at is_trimmed and holds no grid keys. The grid therefore keeps its
    // constructed 4 by 4, even though just 3 points are read.
    ASSERT_TRUE(ReadBody(patch, "points 3 0 0 0 1 1 1 2 2 2 deformer_queue 0 intermediate_object 0 is_trimmed 0"));
    EXPECT_EQ(patch.GetNumCvsU(), 4);
    EXPECT_EQ(patch.GetNumCvsV(), 4);
    EXPECT_EQ(patch.GetTypeU(), 0);

    // Four values that differ from the defaults, with u unlike v, so a lost or swapped field
    // shows. A 3 by 5 grid would need 15 points while the patch has 3, and the binary read accepts
    // that.
    patch.SetNumCvsU(3);
    patch.SetNumCvsV(5);
    patch.SetTypeU(2);
    patch.SetTypeV(1);
    XBezierPatch back(&model);
    ASSERT_TRUE(VRQTest::ReadBinaryBody(back, VRQTest::BinaryBodyOf(patch))) << log.All();
    EXPECT_EQ(back.GetNumCvsU(), 3);
    EXPECT_EQ(back.GetNumCvsV(), 5);
    EXPECT_EQ(back.GetTypeU(), 2);
    EXPECT_EQ(back.GetTypeV(), 1);
    EXPECT_EQ(back.GetNumPoints(), 3u);
}

TEST_F(ParametricSurfaceTest, TextValuesAndFaults) {
    const std::string head = "points 0 deformer_queue 0 intermediate_object 0 ";
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        const char* error; // logged at error level, or null
    };
    // The value 1 alone announces a trim block, so is_trimmed 2 goes straight on to degree_u.
    // Degrees and types keep their low byte: 259 = 256 + 3 gives 3 and 258 = 256 + 2 gives 2. Grid
    // counts are treated differently: 70000 is above 65535 and fails the read. The count of
    // 2000000000 knots is followed by two values, so the read has to fail when the text runs out.
    const Case cases[] = {
        {"is_trimmed 2 is untrimmed", head + "is_trimmed 2 degree_u 1 degree_v 1 num_cvs_u 2 num_cvs_v 2 type_u 0 "
                                              "type_v 0 knots_u 0 knots_v 0",
         true, nullptr},
        {"bytes keep their low byte", head + "is_trimmed 0 degree_u 259 degree_v 1 num_cvs_u 2 num_cvs_v 2 "
                                              "type_u 258 type_v 0 knots_u 0 knots_v 0",
         true, nullptr},
        {"misspelt trim key", head + "trimmed 0", false, "Expected is_trimmed got trimmed [ParametricSurface:"},
        {"misspelt nurbs key", head + "is_trimmed 0 degree_u 1 degreev 1", false,
         "Expected degree_v got degreev [NurbsSurface:"},
        {"negative knot count", head + "is_trimmed 0 degree_u 1 degree_v 1 num_cvs_u 2 num_cvs_v 2 type_u 0 "
                                       "type_v 0 knots_u -2 0 0 knots_v 0",
         false, "Negative element count -2"},
        {"unparsable knot count", head + "is_trimmed 0 degree_u 1 degree_v 1 num_cvs_u 2 num_cvs_v 2 type_u 0 "
                                         "type_v 0 knots_u 0 knots_v x",
         false, nullptr},
        {"too few knots", head + "is_trimmed 0 degree_u 1 degree_v 1 num_cvs_u 2 num_cvs_v 2 type_u 0 "
                                 "type_v 0 knots_u 0 knots_v 2000000000 0 1",
         false, nullptr},
        {"grid beyond 16 bits", head + "is_trimmed 0 degree_u 1 degree_v 1 num_cvs_u 70000 num_cvs_v 2", false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, so a message left by an earlier one could otherwise
        // satisfy the check below.
        log.messages.clear();
        XModel model;
        XNurbsSurface surface(&model);
        EXPECT_EQ(ReadBody(surface, c.text), c.ok) << log.All();
        // Holds for failed reads as well, and for is_trimmed 2, which must not create trim data.
        EXPECT_EQ(surface.GetTrimData(), nullptr);
        // A null error means that just the result is checked; a message may still have been
        // logged.
        if (c.error) {
            EXPECT_TRUE(log.Has(kLogError, c.error)) << log.All();
        }
        if (c.ok) {
            // The expected value is derived from the case's own text: the case with 259 must give
            // 3, the other accepted case 1. A new accepted case whose text happens to contain
            // these digits would change what is expected.
            EXPECT_EQ(surface.GetDegreeU(), c.text.find("259") != std::string::npos ? 3 : 1);
            EXPECT_EQ(surface.GetTypeU(), c.text.find("258") != std::string::npos ? 2 : 0);
        }
    }
}

TEST_F(ParametricSurfaceTest, CloningATrimmedSurfaceCopiesDeeply) {
    XModel model;
    const std::string text = kHeader + Chunk("NURBS_SURFACE", "s", 1,
                                             "\tpoints 1\n\t\t1 2 3\n\tdeformer_queue 0\n\tintermediate_object 1\n" +
                                                 TrimBlock({{"OuterBoundary_AntiClockWise", "InnerBoundary_ClockWise"}}) +
                                                 kNurbsLines);
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    auto* source = NodeCast<XNurbsSurface>(model.FindNode("s"));
    ASSERT_NE(source, nullptr);
    // Taken before cloning, so it also serves as the reference after the source has been changed.
    std::string expected = BodyOf(*source);
    auto* copy = NodeCast<XNurbsSurface>(source->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(BodyOf(*copy), expected);
    ASSERT_NE(copy->GetTrimData(), nullptr);
    // Equal text would not reveal shared trim data; different pointers do.
    EXPECT_NE(copy->GetTrimData(), source->GetTrimData());

    // Changing and then dropping the source's trimming leaves the copy as it was.
    source->GetTrimData()->Regions()[0].boundaries[0].curves[0].knots2d[0] = 9;
    // The knot set to 9 above would show up in the copy if the curve arrays were shared, and
    // dropping the trim data would leave the copy with a dangling pointer if the object were
    // shared.
    source->SetTrimData(nullptr);
    EXPECT_EQ(BodyOf(*copy), expected);
    // Confirms that the source really changed, without which the check on the copy would prove
    // nothing.
    EXPECT_NE(BodyOf(*source), expected);
}

TEST_F(ParametricSurfaceTest, BinaryBodyCutInsideTheTrimDataFails) {
    XModel model;
    XHermitePatch patch(&model);
    ASSERT_TRUE(ReadBody(patch, "points 0 deformer_queue 0 intermediate_object 0 " +
                                    TrimBlock({{"BoundarySegment_CurveOnFace"}})))
        << log.All();
    std::string bytes = VRQTest::BinaryBodyOf(patch);
    // GetDataSize counts 8 bytes more than the body that BinaryBodyOf returns. If the two drifted
    // apart, the size written for a chunk would no longer match its content.
    ASSERT_EQ(bytes.size() + 8, patch.GetDataSize());
    // Two fresh patches, so the cut read cannot pass or fail because of something the whole read
    // left behind.
    XHermitePatch whole(&model), cut(&model);
    EXPECT_TRUE(VRQTest::ReadBinaryBody(whole, bytes));
    EXPECT_EQ(BodyOf(whole), BodyOf(patch));
    // With the last 6 bytes gone the reader runs out of input, and it must report this as a
    // failure rather than accept a partly filled patch.
    EXPECT_FALSE(VRQTest::ReadBinaryBody(cut, bytes.substr(0, bytes.size() - 6)));
    EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write")) << log.All();
}
