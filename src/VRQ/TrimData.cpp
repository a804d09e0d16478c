/*
 * Moves the trimming of a surface, nested as regions, boundaries and curves, to and from text and
 * binary. The text side has separate read and write functions that must agree on keywords and
 * order. The binary side has one description, run for reading, writing and measuring, so the three
 * cannot drift apart. Both sides refuse a curve whose u and v lists differ in length, and a
 * failure at any depth stops the levels above it.
 */
#include "TrimData.h"

#include <string>

#include "Logger.h"
#include "ParametricBase.h"

namespace VRQ {

namespace {

// Indexed by the numeric boundary type, so the order must follow XTrimBoundaryType. Reading and
// writing share the table.
const char* const kBoundaryWords[] = {"InnerBoundary_ClockWise", "OuterBoundary_AntiClockWise",
                                      "BoundarySegment_CurveOnFace", "ClosedBoundarySegment_ClosedCurveOnFace"};

// The text form pairs u and v point by point, so it cannot hold lists of
// different lengths; such a curve is refused rather than written or read short.
bool SameLengths(const XTrimCurve& curve) {
    if (curve.u.Size() == curve.v.Size()) return true;
    GetLogger()->Logf(kLogError, "Trim curve has %u u values and %u v values", curve.u.Size(), curve.v.Size());
    return false;
}

// ---- text ----

void WriteKnots(XTextOut& out, const XArray<float>& knots) {
    // The count comes first because the reader needs it to know how many numbers follow.
    out << "\n\t\t\t\tknots " << knots.Size() << "\n\t\t\t\t";
    for (float k : knots) out << k << ' ';
}

bool WriteCurve(XTextOut& out, const XTrimCurve& c) {
    if (!SameLengths(c)) {
        // The stream is failed as well, so a caller that checks the stream instead of the result
        // also notices the refusal.
        out.SetFail();
        return false;
    }
    out << "\t\t\tTRIM_CURVE {\n\t\t\t\t2d_parametric_curve\n\t\t\t\tdegree " << c.degree2d;
    WriteKnots(out, c.knots2d);
    out << "\n\t\t\t\tcvs " << c.u.Size() << '\n';
    // One point per line: u 0.5 and v 0.25 become the line "0.5 0.25".
    for (uint32_t i = 0; i < c.u.Size(); ++i) out << "\t\t\t\t\t" << c.u[i] << ' ' << c.v[i] << '\n';
    out << "\t\t\t\t3d_local_curve\n\t\t\t\tdegree " << c.degree3d;
    WriteKnots(out, c.knots3d);
    out << "\n\t\t\t\tcvs " << c.cvs3d.Size() << '\n';
    for (const XVector3& p : c.cvs3d) WriteVector3(out << "\t\t\t\t\t", p) << '\n';
    out << "\t\t\t}\n";
    return out.Good();
}

// Storage for count elements of at least perElement characters each, bounded by the text left.
bool ReadCurve(XFields& f, XTextIn& in, XTrimCurve& c) {
    // Holds each count in turn: 2D knots, 2D points, 3D knots, 3D points. Each is used up before
    // the next is read.
    int32_t n = 0;
    if (!f.Key("trim_curve") || !f.Key("{") || !f.Key("2d_parametric_curve") || !f.Key("degree") ||
        !f.Value(c.degree2d) || !f.Key("knots") || !ReadTextCount(in, n) || !ReadTextFloats(in, n, c.knots2d) ||
        !f.Key("cvs") || !ReadTextCount(in, n))
        return false;
    c.u.Clear();
    c.v.Clear();
    // A point takes at least four characters, as in "0 0 ": two digits, each with a separator. The
    // three numbers of a 3D point below take at least six.
    ReserveForText(c.u, static_cast<uint64_t>(n), in, 4);
    ReserveForText(c.v, static_cast<uint64_t>(n), in, 4);
    for (int32_t i = 0; i < n; ++i) {
        float u = 0, v = 0;
        if (!in.Read(u) || !in.Read(v) || !c.u.PushBack(u) || !c.v.PushBack(v)) return false;
    }
    if (!f.Key("3d_local_curve") || !f.Key("degree") || !f.Value(c.degree3d) || !f.Key("knots") ||
        !ReadTextCount(in, n) || !ReadTextFloats(in, n, c.knots3d) || !f.Key("cvs") || !ReadTextCount(in, n))
        return false;
    c.cvs3d.Clear();
    ReserveForText(c.cvs3d, static_cast<uint64_t>(n), in, 6);
    for (int32_t i = 0; i < n; ++i) {
        XVector3 p;
        if (!ReadVector3(in, p).Good() || !c.cvs3d.PushBack(p)) return false;
    }
    return f.Key("}");
}

bool ReadBoundary(XFields& f, XTextIn& in, XTrimBoundary& b) {
    std::string word;
    int32_t count = 0;
    // The keys go through f and the word through in, but both advance the same stream, so the
    // order of these calls is the order of the text.
    if (!f.Key("boundary") || !f.Key("{") || !f.Key("type") || !in.ReadWord(word)) return false;
    // The type word is matched exactly; an unknown word leaves the first type.
    for (uint32_t t = 0; t < 4; ++t)
        if (word == kBoundaryWords[t]) b.type = t;
    if (!f.Key("num_curves") || !ReadTextCount(in, count)) return false;
    // Records are added as the text delivers them, never sized from a count.
    for (int32_t k = 0; k < count; ++k)
        if (!b.curves.PushBack(XTrimCurve()) || !ReadCurve(f, in, b.curves.Back())) return false;
    return f.Key("}");
}

bool ReadRegions(XFields& f, XTextIn& in, XArray<XTrimRegion>& regions) {
    int32_t count = 0;
    if (!f.Key("num_regions") || !ReadTextCount(in, count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!regions.PushBack(XTrimRegion())) return false;
        XTrimRegion& region = regions.Back();
        int32_t boundaries = 0;
        if (!f.Key("region") || !f.Key("{") || !f.Key("num_boundaries") || !ReadTextCount(in, boundaries)) return false;
        for (int32_t j = 0; j < boundaries; ++j)
            if (!region.boundaries.PushBack(XTrimBoundary()) || !ReadBoundary(f, in, region.boundaries.Back()))
                return false;
        // The closing brace is required, so a boundary count lower than the real number fails
        // here.
        if (!f.Key("}")) return false;
    }
    return true;
}

// ---- binary ----

// A counted run of records; a reader checks the count against the bytes left
// (each record needs at least minBytes) and adds records as it reads them.
template <class T, class Describe>
bool Records(XFields& f, XArray<T>& records, size_t minBytes, Describe describe) {
    // When writing or measuring, this is the number of records to visit; when reading, the next
    // call replaces it with the stored count.
    uint32_t count = records.Size();
    if (!f.Value(count)) return false;
    if (!f.IsReading()) {
        for (T& record : records)
            if (!describe(record)) return false;
        return true;
    }
    // Comes before Clear, so a count that the remaining bytes cannot hold leaves the old records
    // in place.
    if (!f.Binary()->Holds(count, minBytes)) return false;
    records.Clear();
    for (uint32_t i = 0; i < count; ++i)
        if (!records.PushBack(T()) || !describe(records.Back())) return false;
    return true;
}

bool DescribeCurve(XFields& f, XTrimCurve& c) {
    // Measuring skips this check, so a mismatched curve still has a size although writing it
    // fails.
    if (f.GetForm() == XFields::kBinaryWrite && !SameLengths(c)) return false;
    if (!f.Array(c.u, XTextLayout::kInline) || !f.Array(c.v, XTextLayout::kInline)) return false;
    if (f.IsReading() && !SameLengths(c)) return false;
    // The order of these calls is the order in the file; changing it makes existing files
    // unreadable.
    return f.Array(c.knots2d, XTextLayout::kInline) && f.Value(c.degree2d) && f.Array(c.cvs3d, XTextLayout::kInline) &&
           f.Array(c.knots3d, XTextLayout::kInline) && f.Value(c.degree3d);
}

} // namespace

// The binary form stores the type as a plain number, so values above 3 can arrive; 7 gives the
// first word.
const char* TrimBoundaryWord(uint32_t type) { return kBoundaryWords[type < 4 ? type : 0]; }

XTextIn& XTrimData::Read(XTextIn& in) {
    XTextReadFields fields(in, nullptr);
    // The stream carries the result, since the caller gets the stream back and no separate flag.
    if (!ReadRegions(fields, in, m_regions)) in.SetFail();
    return in;
}

bool XTrimData::Write(XTextOut& out) const {
    out << "\tnum_regions " << m_regions.Size() << '\n';
    for (const XTrimRegion& region : m_regions) {
        out << "\tREGION {\n\t\tnum_boundaries " << region.boundaries.Size() << '\n';
        for (const XTrimBoundary& boundary : region.boundaries) {
            out << "\t\tBOUNDARY {\n\t\t\ttype " << TrimBoundaryWord(boundary.type) << "\n\t\t\tnum_curves "
                << boundary.curves.Size() << '\n';
            for (const XTrimCurve& curve : boundary.curves)
                if (!WriteCurve(out, curve)) return false;
            out << "\t\t}\n";
        }
        out << "\t}\n";
    }
    return out.Good();
}

bool XTrimData::Describe(XFields& f) {
    // Region: its boundary count; boundary: its curve count and type; curve: five counts and two degrees.
    return Records(f, m_regions, 4, [&f](XTrimRegion& region) {
        return Records(f, region.boundaries, 8, [&f](XTrimBoundary& boundary) {
            // The type follows the curves here, while in the text it precedes them.
            return Records(f, boundary.curves, 28, [&f](XTrimCurve& curve) { return DescribeCurve(f, curve); }) &&
                   f.Value(boundary.type);
        });
    });
}

bool XTrimData::DoData(XFileIO& io) {
    XBinaryFields fields(io, nullptr);
    return Describe(fields);
}

uint32_t XTrimData::GetDataSize() {
    // Runs the same description with a form that adds up bytes, so the size follows any change to
    // the layout.
    XSizeFields fields(nullptr);
    Describe(fields);
    return static_cast<uint32_t>(fields.Bytes());
}

} // namespace VRQ
