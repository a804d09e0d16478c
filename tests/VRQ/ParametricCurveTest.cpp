// Bezier, Hermite and NURBS curves: their bodies in both forms, version gates,
// knot reading faults and copying.
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::BodyOf;
using VRQTest::LibraryTest;
using VRQTest::ReadBody;

namespace {

using VRQTest::kHeader;
const std::string kVersion3Header = "|VRQ_003A#0000#00000000|\n";

} // namespace

class ParametricCurveTest : public LibraryTest {};

TEST_F(ParametricCurveTest, NewCurvesWriteTheirOwnLinesAndSizes) {
    // Holds only what a curve adds to XGeometry, so changes to the geometry base do not disturb
    // these expectations.
    struct Case {
        int type;
        const char* lines; // after the geometry base's lines
        uint32_t bytes;    // after the geometry base's part
    };
    // Bezier and Hermite add a 4-byte curve type. NURBS adds 4 for the type, 2 for the degree and
    // 4 for the knot count, 10 in all. With no knots the text still has an indented empty line
    // after the count.
    const Case cases[] = {
        {32, "\tcurve_type 0\n", 4},
        {33, "\tcurve_type 0\n", 4},
        {34, "\tcurve_type 0\n\tdegree 0\n\tknots 0\n\t\t\n", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        XModel model;
        XBase* node = model.CreateNode(c.type);
        ASSERT_NE(node, nullptr);
        uint32_t geometrySize = 0;
        // This call also fills geometrySize, so it has to come before the size check.
        EXPECT_EQ(BodyOf(*node), VRQTest::BareBodyOf<XGeometry>(model, node->Name(), &geometrySize) + c.lines);
        EXPECT_EQ(node->GetDataSize(), geometrySize + c.bytes);
        for (int id : {0, 25, 26, 30, 31, c.type}) EXPECT_EQ(node->HasFn(id), node) << id;
        // The conditional picks a sibling kind: a NURBS curve must not answer as type 32, nor the
        // other two as type 34.
        for (int id : {27, 36, c.type == 34 ? 32 : 34}) EXPECT_EQ(node->HasFn(id), nullptr) << id;
        EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    }
}

TEST_F(ParametricCurveTest, NurbsKnotsStandOnTheirOwnLineAndCountInTheSize) {
    XModel model;
    auto* curve = NodeCast<XNurbsCurve>(model.CreateNode(34));
    ASSERT_NE(curve, nullptr);
    curve->SetDegree(3);
    curve->SetKnots(VRQTest::ArrayOf<float>({0, 0, 0, 1, 1, 1}));
    std::string body = BodyOf(*curve);
    EXPECT_NE(body.find("\tdegree 3\n\tknots 6\n\t\t0 0 0 1 1 1\n"), std::string::npos) << body;

    curve->SetKnots(VRQTest::ArrayOf<float>({0, 0, 0, 0.25f, 0.5f, 1, 1, 1}));
    uint32_t geometrySize = 0;
    VRQTest::BareBodyOf<XGeometry>(model, curve->Name(), &geometrySize);
    // 4 bytes of curve type, 6 for degree and knot count, and 8 knots of 4 bytes each make 32.
    EXPECT_EQ(curve->GetDataSize(), geometrySize + 4 + 6 + 32);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
}

TEST_F(ParametricCurveTest, EveryCurveKindRoundTripsInBothForms) {
    // Written exactly as the writer gives it, because the output is compared with it. The third
    // curve has 4 points and degree 3, hence 4 + 3 + 1 = 8 knots; the fourth covers empty arrays,
    // including the line that holds only two tabs.
    const std::string chunks =
        "BEZIER_CURVE a_bezier\n{\n\tid 1\n\tpoints 2\n\t\t0 0 0\n\t\t1 2.5 -3\n\tdeformer_queue 0\n"
        "\tintermediate_object 0\n\tcurve_type 1\n}\n"
        "HERMITE_CURVE b_hermite\n{\n\tid 2\n\tpoints 1\n\t\t0.125 0 1e-05\n\tdeformer_queue 0\n"
        "\tintermediate_object 1\n\tcurve_type 2\n}\n"
        "NURBS_CURVE c_nurbs\n{\n\tid 3\n\tpoints 4\n\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\t\t0 1 0\n"
        "\tdeformer_queue 0\n\tintermediate_object 0\n\tcurve_type 0\n\tdegree 3\n\tknots 8\n"
        "\t\t0 0 0 0 1 1 1 1\n}\n"
        "NURBS_CURVE d_empty\n{\n\tid 4\n\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n"
        "\tcurve_type 0\n\tdegree 0\n\tknots 0\n\t\t\n}\n";
    XModel model, back;
    ASSERT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + chunks, chunks, TempPath("curves.vrq"), back))
        << log.All();
    auto* nurbs = NodeCast<XNurbsCurve>(back.FindNode("c_nurbs"));
    ASSERT_NE(nurbs, nullptr);
    EXPECT_EQ(nurbs->GetDegree(), 3);
    XArray<float> knots;
    nurbs->GetKnots(knots);
    EXPECT_EQ(knots.Size(), 8u);
}

TEST_F(ParametricCurveTest, VersionThreeCurvesHaveNoCurveType) {
    XModel model;
    // Neither chunk has the intermediate_object or curve_type keys; the version in the header
    // makes the reader skip them and leave both at zero.
    ASSERT_EQ(VRQTest::ReadText(model, kVersion3Header +
                                           "BEZIER_CURVE b\n{\n\tid 1\n\tpoints 1\n\t\t1 2 3\n\tdeformer_queue 0\n}\n"
                                           "NURBS_CURVE n\n{\n\tid 2\n\tpoints 0\n\tdeformer_queue 0\n"
                                           "\tdegree 2\n\tknots 2\n\t\t0 1\n}\n"),
              0)
        << log.All();
    auto* bezier = NodeCast<XBezierCurve>(model.FindNode("b"));
    auto* nurbs = NodeCast<XNurbsCurve>(model.FindNode("n"));
    ASSERT_TRUE(bezier && nurbs);
    EXPECT_EQ(bezier->GetCurveType(), 0u);
    EXPECT_EQ(nurbs->GetDegree(), 2);
    // Saving upgrades the curve to the current form with both keys. The closing brace right after
    // curve_type ties the match to the Bezier chunk, since a NURBS chunk goes on with its degree.
    EXPECT_NE(VRQTest::AsciiOf(model).find("\tintermediate_object 0\n\tcurve_type 0\n}\n"), std::string::npos);

    // The binary body of a version-3 file ends before the curve type.
    bezier->SetCurveType(2);
    std::string bytes = VRQTest::BinaryBodyOf(*bezier);
    ASSERT_GT(bytes.size(), 4u);
    XModel old;
    // The body carries no version of its own; the curve takes it from the model it is built on, so
    // it must be set before the read.
    old.SetFileVersion(3);
    XBezierCurve read(&old);
    // The last four bytes are the curve type. A reader that still asked for it would run out of
    // input and fail.
    EXPECT_TRUE(VRQTest::ReadBinaryBody(read, bytes.substr(0, bytes.size() - 4))) << log.All();
    EXPECT_EQ(read.GetCurveType(), 0u);
    EXPECT_EQ(read.GetPoints()[0], XVector3(1, 2, 3));
}

TEST_F(ParametricCurveTest, CurveTypeIsReadAsWrittenButTheSetterKeepsToTheForms) {
    XModel model;
    XHermiteCurve curve(&model);
    // The reader accepts a key in capitals and stores 7 unchecked, so code that uses the curve
    // type cannot count on a known form after a load.
    ASSERT_TRUE(ReadBody(curve, "points 0 deformer_queue 0 intermediate_object 0 CURVE_TYPE 7"));
    EXPECT_EQ(curve.GetCurveType(), 7u);
    curve.SetCurveType(7);
    EXPECT_EQ(curve.GetCurveType(), 7u);
    // A refused value leaves the old one in place, even when that old value could not have been
    // set this way.
    curve.SetCurveType(3);
    EXPECT_EQ(curve.GetCurveType(), 7u);
    curve.SetCurveType(1);
    EXPECT_EQ(curve.GetCurveType(), 1u);
}

TEST_F(ParametricCurveTest, BadKnotsAndKeysFailTheRead) {
    const char* kWarning = "VRQ::XNurbsCurve::ReadChunk >> unexpected File-IO error whilst reading knots";
    // A null error means that the case makes no claim about the error log, not that nothing is
    // logged.
    struct Case {
        const char* name;
        const char* tail; // after the curve type
        bool warning;
        const char* error; // logged at error level, or null
    };
    // The first two cases differ in where the brace is met: with five of six knots present it
    // stands in for the last one and the read fails quietly, with four it is met earlier and the
    // warning is logged. The count of 2000000000 fits in 32 bits, so it is accepted and the read
    // fails only when the numbers run out.
    const Case cases[] = {
        {"one knot short stops at the brace", "degree 3 knots 6 0 0 0 1 1 }", false, nullptr},
        {"two knots short warns before the last", "degree 3 knots 6 0 0 0 1 }", true, nullptr},
        {"input ends inside the knots", "degree 3 knots 6 0 0", true, nullptr},
        {"negative count", "degree 3 knots -1 0 }", false, "Negative element count -1"},
        {"unparsable count", "degree 3 knots six 0 }", false, nullptr},
        {"count beyond 32 bits", "degree 3 knots 4000000000 0 }", false, nullptr},
        {"huge count with little text", "degree 3 knots 2000000000 0 1 }", true, nullptr},
        {"misspelt key", "degre 3 knots 0 }", false, "Expected degree got degre [NurbsCurve:"},
        {"degree beyond 16 bits", "degree 70000 knots 0 }", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.messages.clear();
        XModel model;
        XNurbsCurve curve(&model);
        // Starts with two knots, so the size check at the end also covers faults that occur before
        // the knots are reached.
        curve.SetKnots(VRQTest::ArrayOf<float>({5, 6}));
        // All keys before the tail are valid, so the failure can come only from the tail.
        std::string text = std::string("points 0 deformer_queue 0 intermediate_object 0 curve_type 0 ") + c.tail;
        EXPECT_FALSE(ReadBody(curve, text));
        EXPECT_EQ(log.Has(kLogWarning, kWarning), c.warning) << log.All();
        if (c.error) {
            EXPECT_TRUE(log.Has(kLogError, c.error)) << log.All();
        }
        // No failed read may leave the array at the size the file claimed, such as two billion; at
        // most the six knots of the longest plausible case remain.
        EXPECT_LE(curve.Knots().Size(), 6u);
    }
}

TEST_F(ParametricCurveTest, TruncatedBinaryBodyFails) {
    XModel model;
    XNurbsCurve curve(&model);
    curve.SetKnots(VRQTest::ArrayOf<float>({0, 0, 1, 1}));
    std::string bytes = VRQTest::BinaryBodyOf(curve);
    ASSERT_FALSE(bytes.empty());
    XNurbsCurve whole(&model), cut(&model);
    EXPECT_TRUE(VRQTest::ReadBinaryBody(whole, bytes));
    EXPECT_EQ(whole.Knots().Size(), 4u);
    // Two bytes are less than one float, so the cut falls inside a value and not between two.
    EXPECT_FALSE(VRQTest::ReadBinaryBody(cut, bytes.substr(0, bytes.size() - 2)));
    EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write")) << log.All();
}

TEST_F(ParametricCurveTest, CloneCopiesEveryField) {
    for (int type : {32, 33, 34}) {
        SCOPED_TRACE(type);
        XModel model;
        auto* curve = NodeCast<XParametricCurve>(model.CreateNode(type));
        ASSERT_NE(curve, nullptr);
        XArray<XVector3> points;
        points.PushBack(XVector3(1, 2, 3));
        points.PushBack(XVector3(4, 5, 6));
        curve->SetPoints(points);
        curve->SetIntermediateObject(true);
        curve->SetCurveType(2);
        // The cast gives null for types 32 and 33, so only the NURBS pass sets a degree and knots.
        if (auto* nurbs = NodeCast<XNurbsCurve>(curve)) {
            nurbs->SetDegree(1);
            nurbs->SetKnots(VRQTest::ArrayOf<float>({0, 0, 1, 1}));
        }
        XBase* copy = curve->Clone();
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy, curve);
        // Taken before the source is changed below, so it can still serve as the reference for the
        // copy.
        std::string expected = BodyOf(*curve);
        EXPECT_EQ(BodyOf(*copy), expected);
        if (auto* nurbs = NodeCast<XNurbsCurve>(curve)) {
            // Emptying the source's knots must not show in the copy, which proves that the clone
            // holds its own array.
            nurbs->SetKnots(VRQTest::ArrayOf<float>({}));
            EXPECT_EQ(BodyOf(*copy), expected);
        }
    }
}
