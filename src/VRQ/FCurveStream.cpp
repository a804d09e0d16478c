/*
 * Transfers animation curves in text and binary through one description per curve, so reading and
 * writing keep the same order of members. XFCurveStream::DescribeBody moves the curve count and
 * then hands each curve to XFCurve::Describe, while ReadChunk, WriteChunk and DoData run that
 * description for a single curve. The interpolation has to come before the keys, because it
 * decides how many floats of the flat key array make one key. The stream owns its curves through
 * raw pointers and deletes the old ones before a read fills the list again.
 */
#include "FCurveStream.h"

#include "Logger.h"

namespace VRQ {

namespace {
const XWord kInterpolationWords[] = {
    {"STEP", kInterpStep},         {"LINEAR", kInterpLinear},       {"CATMULL_ROM", kInterpCatmullRom},
    {"CARDINAL", kInterpCardinal}, {"TCB", kInterpTcb},             {"BEZIER_1D", kInterpBezier1D},
    {"BEZIER_2D", kInterpBezier2D}, {"HERMITE_1D", kInterpHermite1D}, {"HERMITE_2D", kInterpHermite2D},
};
const XWord kInfinityWords[] = {
    {"kInfinityConstant", kInfinityConstant},   {"kInfinityLinear", kInfinityLinear},
    {"kInfinityOscillate", kInfinityOscillate}, {"kInfinityCycle", kInfinityCycle},
    {"kInfinityCycleWithOffset", kInfinityCycleWithOffset},
};

// The shortest text of an ANIM_CURVE block: room reserved ahead of a text
// count stays within what the text left can deliver.
constexpr uint64_t kCurveTextChars = 100;
// The five words and the key count of a curve in binary.
constexpr size_t kCurveBytes = 24;

XKey At(const char* indent, XKey key) { return key.Indent(indent); }
} // namespace

uint32_t FloatsPerKeyOf(uint32_t interpolation) {
    // Indexed by kind. Kind 4 (TCB) gives 5: time, value and three floats of its own. The hole at
    // 9 holds 0, the same answer as for a kind past the end.
    static const uint32_t kFloats[] = {2, 2, 2, 3, 5, 4, 6, 4, 6, 0, 2, 3, 5, 3};
    return interpolation <= kInterpLast ? kFloats[interpolation] : 0;
}

void FloatsPerKey(XFCurve& curve, uint32_t interpolation) {
    curve.interpolation = interpolation;
    if (uint32_t floats = FloatsPerKeyOf(interpolation)) curve.floatsPerKey = floats;
}

// ---- XFCurve ----

// Kinds without a text name would read back as other kinds: such a curve fails the text save.
bool XFCurve::ValidForText(const XAnimAttr* owner) const {
    const char* what = nullptr;
    uint32_t kind = 0;
    if (interpolation > kInterpLastNamed) {
        what = "interpolation";
        kind = interpolation;
    } else if (preInfinity > kInfinityCycleWithOffset || postInfinity > kInfinityCycleWithOffset) {
        what = "infinity";
        kind = preInfinity > kInfinityCycleWithOffset ? preInfinity : postInfinity;
    } else if (floatsPerKey == 0 && !keys.Empty()) {
        // The text writer takes the key position modulo floatsPerKey, so keys with a zero count
        // must be stopped here.
        what = "interpolation";
        kind = interpolation;
    }
    if (!what) return true;
    // Each link of the owner chain may be null; the message then shows an empty take name and node
    // 0.
    XAnimNode* node = owner ? owner->GetOwner() : nullptr;
    XAnimationTake* take = node ? node->GetTake() : nullptr;
    GetLogger()->Logf(kLogError, "Animation take %s: a curve of node %u has the %s kind %u, which the text form cannot hold",
                      take ? take->GetName() : "", node ? node->GetNodeId() : 0u, what, kind);
    return false;
}

bool XFCurve::Describe(XFields& f, const XAnimAttr* owner) {
    // The check runs before the first token is written, so a refused curve leaves no half-written
    // block behind.
    if (f.IsText() && f.IsWriting() && !ValidForText(owner)) return false;
    std::string unknown; // an unknown name keeps the kind
    if (!f.Key(At("\t\t\t\t", "ANIM_CURVE"))) return false;
    if (XTextOut* out = f.TextOut()) *out << ' ';
    if (!f.EndLine() || !f.Line(At("\t\t\t\t", "{")) ||
        !f.WordLine(At("\t\t\t\t\t", "interpolation"), interpolation, kInterpolationWords, unknown))
        return false;
    // The floats per key are not stored in the file. They must be set before the keys are read,
    // and an unknown word on a fresh curve leaves it at step with 2 floats.
    if (f.IsReading()) FloatsPerKey(*this, interpolation);
    // Binary carries no key count here; it is worked out below from the length of the float array.
    if (f.IsText() && !f.Line(At("\t\t\t\t\t", "num_keys"), keyCount)) return false;
    if (!f.WordLine(At("\t\t\t\t\t", "pre_infinity"), preInfinity, kInfinityWords, unknown) ||
        !f.WordLine(At("\t\t\t\t\t", "post_infinity"), postInfinity, kInfinityWords, unknown) ||
        !f.Line(At("\t\t\t\t\t", "component"), component) || !f.Key(At("\t\t\t\t\t", "index")) || !f.Value(index))
        return false;

    if (f.IsBinary()) {
        // Without a known kind the floats cannot be split into keys, and a fresh curve would
        // divide by zero below.
        if (f.IsReading() && FloatsPerKeyOf(interpolation) == 0) return false;
        if (!f.Array(keys, XTextLayout::kInline)) return false;
        if (!f.IsReading()) return true;
        // Only whole keys are accepted: 12 floats of kind 5, at 4 per key, make 3 keys, while 13
        // floats fail.
        if (keys.Size() % floatsPerKey != 0) return false;
        keyCount = keys.Size() / floatsPerKey;
        return true;
    }
    if (XTextOut* out = f.TextOut()) {
        for (uint32_t i = 0; i < keys.Size(); ++i) {
            if (i % floatsPerKey == 0) *out << "\n\t\t\t\t\t\t";
            *out << keys[i] << ' ';
        }
        *out << '\n';
    } else {
        XTextIn& in = *f.TextIn();
        // Multiplied in 64 bits because the product can pass 32: 1,000,000,000 keys of 5 floats
        // ask for 5,000,000,000 and are refused on the next line.
        uint64_t floats = static_cast<uint64_t>(keyCount) * floatsPerKey;
        if (floats > UINT32_MAX) return false;
        keys.Clear();
        ReserveForText(keys, floats, in);
        for (uint64_t i = 0; i < floats; ++i) {
            float key = 0;
            if (!in.Read(key) || !keys.PushBack(key)) return false;
        }
    }
    return f.Line(At("\t\t\t\t", "}"));
}

bool XFCurve::ReadChunk(XTextIn& in) { return ReadRecordText(*this, in, nullptr); }
bool XFCurve::WriteChunk(XTextOut& out) { return WriteRecordText(*this, out, nullptr); }
bool XFCurve::DoData(XFileIO& io) { return TransferRecord(*this, io, nullptr); }

// ---- XFCurveStream ----

XFCurveStream::XFCurveStream(XAnimAttr* owner) : XAnimStream(kAnimFCurveStream, owner) {}

XFCurveStream::~XFCurveStream() { DeleteCurves(); }

void XFCurveStream::DeleteCurves() {
    for (XFCurve* curve : m_curves) delete curve;
    // Emptying the list keeps a later read or the destructor from deleting the same curves twice.
    m_curves.Clear();
}

bool XFCurveStream::DescribeBody(XFields& f) {
    uint32_t count = m_curves.Size();
    if (!f.Line(At("\t\t\t\t", "num_fcurves"), count)) return false;
    if (f.IsReading()) {
        DeleteCurves();
        if (!f.RoomFor(m_curves, count, kCurveBytes, kCurveTextChars)) return false;
        for (uint32_t i = 0; i < count; ++i) {
            XFCurve* curve = new XFCurve;
            // The list owns a curve only once it has been appended, so a failed append deletes it
            // here. A curve that fails later in Describe stays in the list and is freed with it.
            if (!m_curves.PushBack(curve)) {
                delete curve;
                return false;
            }
            if (!curve->Describe(f, GetOwner())) return false;
        }
        return true;
    }
    for (XFCurve* curve : m_curves)
        if (!curve->Describe(f, GetOwner())) return false;
    return true;
}

} // namespace VRQ
