/*
 * Checks the text written for NURBS curves and surfaces, including the cases where a shape is
 * simple enough to go out as a Bezier chunk. MEL builders make the shapes, Assign gives them ids,
 * and the writer's output for one node is compared with the expected text. The last test exports
 * whole files instead and loads them back in text and binary form. A shape has to be assigned
 * before its chunk is written, because the id is part of the chunk.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <VRQ/VRQ.h>

#include "GeometryFixture.h"

namespace {

using VRQ::ChunkWriter;

// A curve of that degree, form, knots and CV count (CVs along x).
std::string Curve(const char* name, int degree, int form, const std::string& knots, int cvs) {
    // The knot string starts with the number of values, as MEL's doubleArray wants it. That number
    // has to be CVs plus degree minus 1, so 5 cubic CVs take 7 knots and 4 linear ones take 4.
    std::ostringstream mel;
    mel << "createNode transform -n " << name << "Xform; createNode nurbsCurve -n " << name << " -p " << name
        << "Xform; setAttr " << name << ".degree " << degree << "; setAttr " << name << ".form " << form
        << "; setAttr " << name << ".knots -type doubleArray " << knots << ';';
    for (int i = 0; i < cvs; ++i) mel << "setAttr " << name << ".cp[" << i << "] " << i << " 0 0;";
    return mel.str();
}

// A bicubic surface of 4 x 4 CVs on a grid, open both ways.
std::string Patch(const char* name) {
    std::ostringstream mel;
    // The scale of 2 along x makes the transform visible in the output: written points have to
    // come out with x doubled. Each direction has 4 CVs of degree 3 and so 4 + 3 - 1 = 6 knots.
    mel << "createNode transform -n " << name << "Xform; setAttr " << name << "Xform.scale 2 1 1;"
        << "createNode nurbsSurface -n " << name << " -p " << name << "Xform;"
        << "setAttr " << name << ".knotsU -type doubleArray 6 0 0 0 1 1 1;"
        << "setAttr " << name << ".knotsV -type doubleArray 6 0 0 0 1 1 1;";
    // The v index runs fastest. CV u=2, v=3 is cp[11] and lies at (2, 3, 0).
    for (int u = 0; u < 4; ++u)
        for (int v = 0; v < 4; ++v) mel << "setAttr " << name << ".cp[" << u * 4 + v << "] " << u << ' ' << v << " 0;";
    return mel.str();
}

class NurbsWriterTest : public GeometryTest {
protected:
    // Chunk takes the writer method as a member pointer and returns what it wrote for the named
    // node, which is empty when the shape is refused.
    std::string CurveChunk(const char* node) { return Chunk(&ChunkWriter::WriteNurbsCurve, node); }
    std::string SurfaceChunk(const char* node) { return Chunk(&ChunkWriter::WriteNurbsSurface, node); }
    // The curve's knot lines, each value after two tabs.
    static std::string KnotLines(const std::vector<const char*>& values) {
        // Curve knots stand one to a line, unlike surface knots, which share a single line.
        std::string text = "\tknots " + std::to_string(values.size()) + "\n";
        for (const char* v : values) text += std::string("\t\t") + v + "\n";
        return text;
    }
};

TEST_F(NurbsWriterTest, CurveKnotsGetOneExtraKnotAtEachEnd) {
    struct Case {
        const char* name;
        int degree, form, cvs;
        std::string knots;
        std::vector<const char*> written;
    };
    // Written knots number CVs plus degree plus 1, two more than the host has. Where the first two
    // knots differ, the new ones continue the spacing: -2, -1, ..., 4 gains -3 and 5. Where they
    // are equal, the end values are repeated, so 0 0 0 1 2 2 2 gains a 0 and a 2.
    const Case cases[] = {
        {"clamped", 3, 0, 5, "7 0 0 0 1 2 2 2", {"0", "0", "0", "0", "1", "2", "2", "2", "2"}},
        {"periodic", 3, 2, 5, "7 -2 -1 0 1 2 3 4", {"-3", "-2", "-1", "0", "1", "2", "3", "4", "5"}},
        {"linear", 1, 0, 4, "4 0 1 2 3", {"-1", "0", "1", "2", "3", "4"}},
        // Clamped only at its start: the first span decides both ends.
        {"halfClamped", 3, 0, 5, "7 0 0 0 1 2 3 4", {"0", "0", "0", "0", "1", "2", "3", "4", "4"}},
    };
    for (const Case& c : cases) {
        mel(Curve(c.name, c.degree, c.form, c.knots, c.cvs));
        Assign(c.name);
        const std::string text = CurveChunk(c.name);
        // Only the start and the end of the chunk are compared, because the id in between changes
        // from curve to curve.
        const std::string tail = "\tcurve_type " + std::to_string(c.form) + "\n\tdegree " + std::to_string(c.degree) +
                                 "\n" + KnotLines(c.written) + "}\n";
        // Guards the subtraction below, which is unsigned and would wrap if the text were shorter
        // than the tail.
        ASSERT_GT(text.size(), tail.size()) << c.name;
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << c.name;
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(text.rfind("NURBS_CURVE " + std::string(c.name) + "\n{\n", 0), 0u) << text;
    }
}

TEST_F(NurbsWriterTest, FourCubicCvsAreABezierCurveWhateverTheForm) {
    // Form 1 doesn't stop the curve from becoming a Bezier chunk. The form is kept as curve_type,
    // while degree and knots aren't written.
    mel(Curve("arc", 3, 1, "6 0 0 0 1 1 1", 4));
    Assign("arc");
    EXPECT_EQ(CurveChunk("arc"), "BEZIER_CURVE arc\n{\n\tid 1\n\tpoints 4\n\t\t0 0 0\n\t\t1 0 0\n\t\t2 0 0\n\t\t3 0 0\n"
                                 "\tdeformer_queue 0\n\tintermediate_object 0\n\tcurve_type 1\n}\n");
    // Version 3 has neither intermediate_object nor curve_type. Nothing is assigned again, so the
    // id stays 1.
    UseOptions("-vrq_version=3;");
    EXPECT_EQ(CurveChunk("arc"), "BEZIER_CURVE arc\n{\n\tid 1\n\tpoints 4\n\t\t0 0 0\n\t\t1 0 0\n\t\t2 0 0\n\t\t3 0 0\n"
                                 "\tdeformer_queue 0\n}\n");
}

TEST_F(NurbsWriterTest, AnOpenBicubicPatchIsABezierPatchAndClosedItIsASurface) {
    mel(Patch("patch"));
    Assign("patch");
    std::string points = "\tpoints 16\n";
    for (int u = 0; u < 4; ++u)
        for (int v = 0; v < 4; ++v) points += "\t\t" + std::to_string(u * 2) + " " + std::to_string(v) + " 0\n";
    // Both chunk kinds begin with the same lines, and only the keyword and what follows is_trimmed
    // differ.
    const std::string head = "\tid 1\n" + points + "\tdeformer_queue 0\n\tintermediate_object 0\n\tis_trimmed 0\n";
    EXPECT_EQ(SurfaceChunk("patch"), "BEZIER_PATCH patch\n{\n" + head + "}\n");
    // One closed direction is enough to lose the Bezier form. Degrees, CV counts and form types
    // are then written, with 4 + 3 + 1 = 8 knots for each direction.
    mel("setAttr patch.formU 1;");
    EXPECT_EQ(SurfaceChunk("patch"), "NURBS_SURFACE patch\n{\n" + head +
                                         "\tdegree_u 3\n\tdegree_v 3\n\tnum_cvs_u 4\n\tnum_cvs_v 4\n\ttype_u 1\n\ttype_v 0\n"
                                         "\tknots_u 8\n\t\t0 0 0 0 1 1 1 1\n\tknots_v 8\n\t\t0 0 0 0 1 1 1 1\n}\n");
    UseOptions("-vrq_version=3;");
    EXPECT_EQ(SurfaceChunk("patch").find("intermediate_object"), std::string::npos);
}

// One region of two boundaries: an outer one of one edge with both curves, and one of an
// unknown type whose edge has only a parameter-space curve.
const char* const kTrims =
    "createNode nurbsCurve -n uvEdge; setAttr uvEdge.degree 1; setAttr uvEdge.knots -type doubleArray 2 0 1;"
    "setAttr uvEdge.cp[0] 0 0 0; setAttr uvEdge.cp[1] 1 0.5 0;"
    "createNode nurbsCurve -n xyzEdge; setAttr xyzEdge.degree 1; setAttr xyzEdge.knots -type doubleArray 2 0 1;"
    "setAttr xyzEdge.cp[0] 0 0 0; setAttr xyzEdge.cp[1] 3 1.5 0;"
    "connectAttr uvEdge.message patch.trimEdge[0].parameterCurve;"
    "connectAttr xyzEdge.message patch.trimEdge[0].objectCurve;"
    "setAttr patch.trimEdge[1].trimBoundary 1; setAttr patch.trimEdge[1].trimBoundaryType 7;"
    "connectAttr uvEdge.message patch.trimEdge[1].parameterCurve;";

// The linear edges have knots 0 1, which are extended to -1 0 1 2. Parameter-space CVs are written
// with two numbers and object-space CVs with three. In the second boundary the unknown type leaves
// out the type line, and the missing 3D curve turns the whole trim curve into "none", even though
// its 2D curve exists. The last brace ends the surface chunk itself, so the trims are its final
// entry.
const char* const kTrimText =
    "\tis_trimmed 1\n\tnum_regions 1\n\tREGION {\n\t\tnum_boundaries 2\n"
    "\t\tBOUNDARY  {\n\t\t\ttype OuterBoundary_AntiClockWise\n\t\t\tnum_curves 1\n"
    "\t\t\tTRIM_CURVE {\n\t\t\t\t2d_parametric_curve\n\t\t\t\tdegree 1\n\t\t\t\tknots 4\n\t\t\t\t\t-1 0 1 2\n"
    "\t\t\t\tcvs 2\n\t\t\t\t\t0 0\n\t\t\t\t\t1 0.5\n"
    "\t\t\t\t3d_local_curve\n\t\t\t\tdegree 1\n\t\t\t\tknots 4\n\t\t\t\t\t-1 0 1 2\n"
    "\t\t\t\tcvs 2\n\t\t\t\t\t0 0 0\n\t\t\t\t\t3 1.5 0\n\t\t\t}\n\t\t}\n"
    "\t\tBOUNDARY  {\n\t\t\tnum_curves 1\n\t\t\tTRIM_CURVE {\n\t\t\t\tnone\n\t\t\t}\n\t\t}\n\t}\n}\n";

TEST_F(NurbsWriterTest, TrimRegionsAreWrittenBoundaryByBoundary) {
    // The trim script connects to patch by name and so has to run after the surface is created.
    mel(Patch("patch") + kTrims);
    Assign("patch");
    const std::string text = SurfaceChunk("patch");
    ASSERT_NE(text.find(kTrimText), std::string::npos) << text;
}

TEST_F(NurbsWriterTest, InvalidShapesAreWarnedAboutAndLoseTheirIds) {
    mel("createNode transform -n s; createNode nurbsSurface -n emptySurface -p s;"
        "createNode transform -n c; createNode nurbsCurve -n emptyCurve -p c;");
    // Both shapes get ids first, so the zeros below show that the writer took them away.
    Assign("emptySurface");
    Assign("emptyCurve");
    EXPECT_EQ(SurfaceChunk("emptySurface"), "");
    EXPECT_EQ(CurveChunk("emptyCurve"), "");
    EXPECT_EQ(Id("emptySurface"), 0);
    EXPECT_EQ(Id("emptyCurve"), 0);
    // The warnings are compared as a whole list in order, which ties them to the calls above:
    // surface first, then curve. Both are warnings, and the error list has to stay empty.
    EXPECT_EQ(vrqhost::messages(vrqhost::LogEntry::Warning),
              (std::vector<std::string>{
                  "Could not attach a function set to nurbs surface \"emptySurface\". This is normally due to an invalid "
                  "nurbs surface being defined.\nOften this is a result of having created the Nurbs manually, either via "
                  "mel, ie\n\n\t\tcreateNode \"nurbsSurface\"\n\nor as the result of a bug within a plugin importer. This "
                  "may cause a few artifacts within the exported VRQ\nIf the VRQ fails to load, try again after running "
                  "the mel command\n\n\t\tdelete \"emptySurface\";\n",
                  "Nurbs Curve node \"emptyCurve\" failed to export correctly. There may be some artifacts remaining in "
                  "the exported VRQ file - however they shouldn't be any critical failures.\n\tNormally this occurs when "
                  "the nurbsCurve is invalid. Typically when it has zero CV's. i.e. It may have been created using the "
                  "following mel code\n\n\t\tcreateNode nurbsCurve;\n"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(NurbsWriterTest, ExportedNurbsLoadInBothFormsUnlessATrimCurveIsMissing) {
    // Ring has the same CVs as patch but form 2 along u, which keeps it a NURBS surface. Arc has
    // four cubic CVs and goes out as a Bezier curve, and line stays a NURBS curve.
    mel(Patch("patch") + Patch("ring") + "setAttr ring.formU 2;" + Curve("arc", 3, 1, "6 0 0 0 1 1 1", 4) +
        Curve("line", 1, 0, "4 0 1 2 3", 4));
    core->Registry().CollectScene();
    for (const char* form : {"-ascii=1;", "-ascii=0;"}) {
        UseOptions(std::string(VRQ::kDefaultOptionString) + form);
        const std::string path = Path("nurbs.vrq");
        ASSERT_TRUE(core->ExportFile(path)) << form;
        VRQ::InitSdk();
        {
            VRQ::XModel model;
            ASSERT_EQ(model.Load(path), VRQ::kFileOk) << form;
            for (const char* name : {"patch", "ring", "arc", "line"})
                EXPECT_NE(model.FindNode(name), nullptr) << name << form;
            // The casts check the class that was loaded and not just the name, so a ring written
            // as a Bezier patch would be caught.
            EXPECT_NE(VRQ::NodeCast<VRQ::XNurbsSurface>(model.FindNode("ring")), nullptr);
            EXPECT_NE(VRQ::NodeCast<VRQ::XBezierPatch>(model.FindNode("patch")), nullptr);
        }
        VRQ::ReleaseSdk();
    }
    // The trim block of a missing curve does not load: the text names it, and the binary
    // export fails, leaving the previous export as it was.
    mel(kTrims);
    // Back to the default options, under which the export writes text and goes through despite the
    // missing curve. That file is what the failed export below must leave alone.
    UseOptions(VRQ::kDefaultOptionString);
    const std::string path = Path("trimmed.vrq");
    ASSERT_TRUE(core->ExportFile(path));
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("\t\t\t\tnone\n"), std::string::npos);
    UseOptions(std::string(VRQ::kDefaultOptionString) + "-ascii=0;");
    // The same path is used on purpose: the content read afterwards has to equal the text of the
    // earlier export.
    EXPECT_FALSE(core->ExportFile(path));
    EXPECT_EQ(ReadFile(path), text);
    // Stops the test when no error was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors().back(), "Could not convert " + path + " to the binary form; no file of the export is replaced");
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
    // The loop wrote both its forms to nurbs.vrq, so with trimmed.vrq there are two files. A third
    // would be a leftover of the failed conversion.
    EXPECT_EQ(files, 2u);
}

} // namespace
