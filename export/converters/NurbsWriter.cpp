// NURBS surfaces and curves: NURBS_SURFACE (or BEZIER_PATCH for one open bicubic patch)
// with its trim regions, and NURBS_CURVE (or BEZIER_CURVE for one cubic segment).
#include <vector>

#include <MDoubleArray.h>
#include <MFnNurbsCurve.h>
#include <MFnNurbsSurface.h>
#include <MPointArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "HostStatus.h"
#include "NodeRegistry.h"

namespace VRQ {

namespace {

// Where the extra end knots are computed: surfaces and trim curves in double, narrowed
// afterwards; curves narrow the knot first and add in float.
enum class KnotArithmetic { kDouble, kFloat };

// The knot vector with one extra knot at each end: the end knots repeated when the first
// span is below 0.01 (the float constant's double value), else one unit further out. The
// first span alone decides both ends.
std::vector<float> ExtendedKnots(const MDoubleArray& host, KnotArithmetic arithmetic) {
    // Host knots 0 0 0 1 1 1 have a first span of 0, so the step is 0 and the result is 0 0 0 0 1
    // 1 1 1. Host knots -2 -1 0 1 2 3 have a span of 1 and become -3 -2 -1 0 1 2 3 4.
    const std::vector<double>& k = host.items();
    std::vector<float> out;
    if (k.empty()) return out;
    // A single knot has no span; taking it as 0 makes that knot repeat at both ends.
    const double span = k.size() > 1 ? k[1] - k[0] : 0.0;
    const double step = span < static_cast<double>(0.01f) ? 0.0 : 1.0;
    // Both ends go through this one function, so the place where the value is narrowed to float is
    // the same for the first and the last knot.
    auto beyond = [arithmetic](double knot, double offset) {
        return arithmetic == KnotArithmetic::kDouble ? static_cast<float>(knot + offset)
                                                     : static_cast<float>(knot) + static_cast<float>(offset);
    };
    out.reserve(k.size() + 2);
    out.push_back(beyond(k.front(), -step));
    for (double knot : k) out.push_back(static_cast<float>(knot));
    out.push_back(beyond(k.back(), step));
    return out;
}

// Values each followed by a blank, the last by a line end.
void WriteKnotRow(ChunkWriter& w, const std::vector<float>& knots) {
    for (size_t i = 0; i < knots.size(); ++i) w << NanAsZero(knots[i]) << (i + 1 < knots.size() ? " " : "\n");
}

// Surfaces pass 0 as the fallback and so treat an unknown form as open; curves pass -1, which
// keeps it apart from open. Curve forms are matched against the surface enumerators as well.
int FormCode(int form, int otherwise) {
    switch (form) {
        case MFnNurbsSurface::kOpen: return 0;
        case MFnNurbsSurface::kClosed: return 1;
        case MFnNurbsSurface::kPeriodic: return 2;
        default: return otherwise;
    }
}

// A boundary of any other type gets an empty string, so its block simply has no type line.
const char* BoundaryLine(MFnNurbsSurface::BoundaryType type) {
    switch (type) {
        case MFnNurbsSurface::kOuter: return "\t\t\ttype OuterBoundary_AntiClockWise\n";
        case MFnNurbsSurface::kInner: return "\t\t\ttype InnerBoundary_ClockWise\n";
        case MFnNurbsSurface::kSegment: return "\t\t\ttype BoundarySegment_CurveOnFace\n";
        case MFnNurbsSurface::kClosedSegment: return "\t\t\ttype ClosedBoundarySegment_ClosedCurveOnFace\n";
        default: return "";
    }
}

// A shape that no function set reads: its data id is withdrawn so that nothing refers to
// the chunk that is not written.
void WithdrawId(const MObject& node) {
    NodeRegistry* registry = NodeRegistry::Instance();
    if (!registry) return;
    // The id can be registered under the partial path as well as under the node name, so both are
    // removed. A node without recorded path names loses only the second.
    if (const DagPathNames* names = registry->PathNamesOf(node)) registry->RemoveId(names->partial.c_str());
    registry->RemoveId(MFnDependencyNode(node).name().asChar());
}

// The degree, knots and cvs lines of one trim edge's first curve.
void WriteTrimCurveBody(ChunkWriter& w, const MObjectArray& curves, bool objectSpace) {
    // Only the first curve is read, so the caller must have checked that the array is not empty.
    const MFnNurbsCurve curve(curves[0]);
    MDoubleArray knots;
    curve.getKnots(knots);
    MPointArray cvs;
    curve.getCVs(cvs, MSpace::kObject);
    // The count is written ahead of the row and has to agree with it: ExtendedKnots adds one knot
    // at each end, hence the 2.
    w << "\t\t\t\tdegree " << curve.degree() << "\n\t\t\t\tknots " << knots.length() + 2 << "\n\t\t\t\t\t";
    WriteKnotRow(w, ExtendedKnots(knots, KnotArithmetic::kDouble));
    w << "\t\t\t\tcvs " << cvs.length() << '\n';
    for (const MPoint& p : cvs.items()) {
        w << "\t\t\t\t\t" << NanAsZero(static_cast<float>(p.x)) << ' ' << NanAsZero(static_cast<float>(p.y));
        // Curves in the surface's parameter space have just two coordinates per point; the third
        // is written only for the object-space curve.
        if (objectSpace) w << ' ' << NanAsZero(static_cast<float>(p.z));
        w << '\n';
    }
}

void WriteTrimEdge(ChunkWriter& w, const MFnNurbsSurface& surface, unsigned region, unsigned boundary,
                   unsigned edge) {
    // Both curves are fetched first: an edge without either, or with one that cannot be
    // read, gets the block for a missing curve.
    const MObjectArray parameter = surface.edge(region, boundary, edge, true);
    const MObjectArray object = surface.edge(region, boundary, edge, false);
    // The length tests come first because the short-circuit keeps element 0 of an empty array from
    // being read. A degree of 0 or less is taken as a curve that cannot be read.
    const bool readable = parameter.length() != 0 && object.length() != 0 &&
                          MFnNurbsCurve(parameter[0]).degree() > 0 && MFnNurbsCurve(object[0]).degree() > 0;
    if (!readable) {
        // The placeholder block still counts as one curve, so the number of TRIM_CURVE blocks
        // stays equal to the num_curves line written before the loop.
        w << "\t\t\tTRIM_CURVE {\n\t\t\t\tnone\n\t\t\t}\n";
        return;
    }
    w << "\t\t\tTRIM_CURVE {\n\t\t\t\t2d_parametric_curve\n";
    WriteTrimCurveBody(w, parameter, false);
    w << "\t\t\t\t3d_local_curve\n";
    WriteTrimCurveBody(w, object, true);
    w << "\t\t\t}\n";
}

bool WriteTrimRegions(ChunkWriter& w, const MFnNurbsSurface& surface) {
    MStatus status;
    const bool trimmed = surface.isTrimmedSurface(&status);
    if (Failed(status)) return false;
    w << "\tis_trimmed " << (trimmed ? 1 : 0) << '\n';
    // An untrimmed surface ends with the is_trimmed 0 line; num_regions and the region blocks
    // follow only a 1.
    if (!trimmed) return true;
    const unsigned regions = surface.numRegions();
    w << "\tnum_regions " << regions << '\n';
    for (unsigned r = 0; r < regions; ++r) {
        const unsigned boundaries = surface.numBoundaries(r);
        w << "\tREGION {\n\t\tnum_boundaries " << boundaries << '\n';
        for (unsigned b = 0; b < boundaries; ++b) {
            w << "\t\tBOUNDARY " << " {\n" << BoundaryLine(surface.boundaryType(r, b));
            const unsigned edges = surface.numEdges(r, b);
            w << "\t\t\tnum_curves " << edges << '\n';
            for (unsigned e = 0; e < edges; ++e) WriteTrimEdge(w, surface, r, b, e);
            w << "\t\t}\n";
        }
        w << "\t}\n";
    }
    return true;
}

void WriteIntermediateLine(ChunkWriter& w, const MFnDagNode& dag) {
    if (CurrentOptions->vrq_version >= 4) w << "\tintermediate_object " << (dag.isIntermediateObject() ? 1 : 0) << '\n';
}

} // namespace

// Writes the control points in object space with the shape's world scale multiplied into each
// component, since the points themselves carry no scale. The coordinate is narrowed to float
// before the multiplication, and a NaN product is written as zero.
bool ChunkWriter::WriteNurbsPoints(const MObject& shape) {
    MStatus status;
    MFnNurbsSurface surface(shape, &status);
    if (Failed(status)) return false;
    const MFloatVector scale = WorldScale(surface.dagPath());
    MPointArray cvs;
    if (Failed(surface.getCVs(cvs, MSpace::kObject))) return false;
    *this << "\tpoints " << cvs.length() << '\n';
    for (const MPoint& p : cvs.items())
        *this << "\t\t" << NanAsZero(static_cast<float>(p.x) * scale.x) << ' '
              << NanAsZero(static_cast<float>(p.y) * scale.y) << ' ' << NanAsZero(static_cast<float>(p.z) * scale.z)
              << '\n';
    return Good();
}

bool ChunkWriter::WriteNurbsSurface(const MObject& node) {
    MStatus status;
    MFnNurbsSurface surface(node, &status);
    // A surface that cannot be attached is reported and skipped with true, so one broken shape
    // does not end the export. Its id is withdrawn before returning because no chunk will follow.
    if (!status) {
        const std::string name = MFnDependencyNode(node).name().asChar();
        MGlobal::displayWarning(MString(
            ("Could not attach a function set to nurbs surface \"" + name +
             "\". This is normally due to an invalid nurbs surface being defined.\n"
             "Often this is a result of having created the Nurbs manually, either via mel, ie\n\n"
             "\t\tcreateNode \"nurbsSurface\"\n\n"
             "or as the result of a bug within a plugin importer. This may cause a few artifacts within the exported "
             "VRQ\nIf the VRQ fails to load, try again after running the mel command\n\n\t\tdelete \"" +
             name + "\";\n")
                .c_str()));
        WithdrawId(node);
        return true;
    }
    if (surface.isIntermediateObject()) return true;
    // Braced initialisers are evaluated left to right, so status already holds the result of the U
    // query when it is tested for V. The V query is skipped after a failure, which keeps the first
    // error from being overwritten. The pairs below rely on the same order.
    const int degree[2] = {surface.degreeU(&status), status ? surface.degreeV(&status) : 0};
    if (Failed(status)) return false;
    const int cvs[2] = {surface.numCVsInU(&status), status ? surface.numCVsInV(&status) : 0};
    if (Failed(status)) return false;
    const int form[2] = {FormCode(surface.formInU(&status), 0), status ? FormCode(surface.formInV(&status), 0) : 0};
    if (Failed(status)) return false;
    // One bicubic patch means degree 3 and four control points in each direction with both forms
    // open, sixteen points in all. A 4 by 5 grid already takes the general form.
    const bool bezier = degree[0] == 3 && degree[1] == 3 && cvs[0] == 4 && cvs[1] == 4 && form[0] == 0 && form[1] == 0;

    if (!WriteChunkOpen(*this, node, bezier ? "BEZIER_PATCH" : "NURBS_SURFACE")) return false;
    WriteNurbsPoints(node);
    WriteDeformerQueue(node);
    WriteIntermediateLine(*this, surface);
    if (!WriteTrimRegions(*this, surface)) return false;
    // Degrees, counts, forms and knots are left out for a patch, as its chunk name already stands
    // for degree 3 and 4 by 4 points.
    if (!bezier) {
        *this << "\tdegree_u " << degree[0] << "\n\tdegree_v " << degree[1] << "\n\tnum_cvs_u " << cvs[0]
              << "\n\tnum_cvs_v " << cvs[1] << "\n\ttype_u " << form[0] << "\n\ttype_v " << form[1];
        MDoubleArray knots[2];
        surface.getKnotsInU(knots[0]);
        surface.getKnotsInV(knots[1]);
        // The first key starts with a line end because the type_v line above is left open. The
        // second needs none, since WriteKnotRow ends the U row itself.
        const char* const keys[2] = {"\n\tknots_u ", "\tknots_v "};
        // With degree 3 and 7 control points the host gives 7 + 3 - 1 = 9 knots, so the count
        // written is 11.
        for (int k = 0; k < 2; ++k) {
            *this << keys[k] << knots[k].length() + 2 << "\n\t\t";
            WriteKnotRow(*this, ExtendedKnots(knots[k], KnotArithmetic::kDouble));
        }
    }
    return WriteChunkClose(*this, node);
}

bool ChunkWriter::WriteNurbsCurve(const MObject& node) {
    MStatus status;
    MFnNurbsCurve curve(node, &status);
    // As with surfaces, an unreadable curve is a warning and not a failure: the id is withdrawn
    // and true lets the export go on.
    if (!status) {
        MGlobal::displayWarning(MString(
            ("Nurbs Curve node \"" + std::string(MFnDependencyNode(node).name().asChar()) +
             "\" failed to export correctly. There may be some artifacts remaining in the exported VRQ file - "
             "however they shouldn't be any critical failures.\n\tNormally this occurs when the nurbsCurve is "
             "invalid. Typically when it has zero CV's. i.e. It may have been created using the following mel "
             "code\n\n\t\tcreateNode nurbsCurve;\n")
                .c_str()));
        WithdrawId(node);
        return true;
    }
    const int degree = curve.degree(&status);
    if (Failed(status)) return false;
    const int cvs = curve.numCVs(&status);
    if (Failed(status)) return false;
    // A cubic with exactly four points is a single segment; five or more points make it a
    // NURBS_CURVE with its own degree and knots.
    const bool bezier = degree == 3 && cvs == 4;
    if (!WriteChunkOpen(*this, node, bezier ? "BEZIER_CURVE" : "NURBS_CURVE")) return false;
    if (bezier) {
        MPointArray points;
        if (Failed(curve.getCVs(points, MSpace::kObject))) return false;
    }
    WritePoints(node);
    WriteDeformerQueue(node);
    // Both lines belong to version 4 and later, so the form is not even queried for older files
    // and cannot fail them.
    if (CurrentOptions->vrq_version >= 4) {
        WriteIntermediateLine(*this, curve);
        const int form = FormCode(curve.form(&status), -1);
        if (Failed(status)) return false;
        WriteIntValue("curve_type", form);
    }
    if (!bezier) {
        MDoubleArray knots;
        curve.getKnots(knots);
        WriteIntValue("degree", degree);
        WriteIntValue("knots", static_cast<int>(knots.length()) + 2);
        // Curve knots go one to a line, unlike the single-row knots of surfaces and trim curves,
        // and are extended in float arithmetic.
        for (float knot : ExtendedKnots(knots, KnotArithmetic::kFloat)) WriteFloatLine(knot);
    }
    return WriteChunkClose(*this, node);
}

} // namespace VRQ
