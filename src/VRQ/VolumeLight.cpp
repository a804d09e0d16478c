/*
 * Carries a light's arc, cone end radius and two keyed ramps through text, binary and size passes.
 * DescribeFields hands each ramp to RampField, which picks the XRamp method for the form in hand.
 * A ramp keeps its keys in parallel lists of values, interpolations and positions, so entry i of
 * each belongs to key i and a reordering must touch all three alike. The position list alone gives
 * the key count.
 */
#include "VolumeLight.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Logger.h"

namespace VRQ {

namespace {
// Indexed by XRampInterpolation, so the words must stay in the order of its values 0 to 3.
const char* const kInterpolationWords[] = {"none", "linear", "smooth", "spline"};

// A binary file can bring in a number above 3, since DoData stores it unchecked; such a key is
// written as "none" instead of indexing past the table.
const char* InterpolationWord(uint32_t interpolation) {
    return interpolation <= kRampSpline ? kInterpolationWords[interpolation] : kInterpolationWords[kRampNone];
}

// Positions in ascending order; a position that is not a number goes after all.
bool PositionBefore(float a, float b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

// Builds the reordered copy aside and moves it in at the end, so a failed Reserve leaves the list
// as it was. Entry k of the result is the old entry order[k].
template <class T>
bool Permute(XArray<T>& a, const std::vector<uint32_t>& order) {
    XArray<T> sorted;
    if (!sorted.Reserve(a.Size())) return false;
    for (uint32_t i : order) sorted.PushBack(a[i]);
    a = std::move(sorted);
    return true;
}
} // namespace

XRamp::XRamp(bool isColour) : m_isColour(isColour) {}

void XRamp::Reset(bool isColour) {
    m_isColour = isColour;
    m_colours.Clear();
    m_values.Clear();
    m_interpolations.Clear();
    m_positions.Clear();
}

// Passes over equal positions, so a new key lands after those already at the same place: with 0,
// 0.5, 0.5, 1 a further 0.5 gets index 3. The result may equal the count, which means append.
uint32_t XRamp::InsertAt(float position) const {
    uint32_t at = 0;
    while (at < GetCount() && !(m_positions[at] > position)) ++at;
    return at;
}

// Grows the list by one, then shifts the tail up from the back so nothing is overwritten before it
// is copied. Putting 5 at index 1 of {1, 9} goes {1, 9, 5}, {1, 9, 9}, {1, 5, 9}.
template <class T>
static bool InsertInto(XArray<T>& a, uint32_t at, const T& value) {
    if (!a.PushBack(value)) return false;
    for (uint32_t i = a.Size() - 1; i > at; --i) a[i] = a[i - 1];
    a[at] = value;
    return true;
}

bool XRamp::AddColourKey(float position, const XColour& colour, XRampInterpolation interpolation) {
    if (!m_isColour) return false;
    // Found once, before any list changes, so that all three lists take the key at the same index.
    uint32_t at = InsertAt(position);
    return InsertInto(m_colours, at, colour) && InsertInto(m_interpolations, at, static_cast<uint32_t>(interpolation)) &&
           InsertInto(m_positions, at, position);
}

bool XRamp::AddFloatKey(float position, float value, XRampInterpolation interpolation) {
    if (m_isColour) return false;
    uint32_t at = InsertAt(position);
    return InsertInto(m_values, at, value) && InsertInto(m_interpolations, at, static_cast<uint32_t>(interpolation)) &&
           InsertInto(m_positions, at, position);
}

// Each key is one line: index, position, value (four numbers for a colour, one for a curve), then
// the interpolation word.
bool XRamp::Write(XTextOut& out) const {
    out << "{\n\t\ttype " << (m_isColour ? "colour" : "curve") << "\n\t\tcount " << GetCount() << '\n';
    for (uint32_t i = 0; i < GetCount(); ++i) {
        out << "\t\t" << i << ' ' << m_positions[i] << ' ';
        if (m_isColour) {
            const XColour& c = m_colours[i];
            out << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a << ' ';
        } else {
            out << m_values[i] << ' ';
        }
        out << InterpolationWord(m_interpolations[i]) << '\n';
    }
    out << "\t}\n";
    return true;
}

bool XRamp::Read(XTextIn& in) {
    std::string word;
    if (!CheckKeyword("{", in, word)) return ReportExpected("{", word, __FILE__, __LINE__);
    if (!CheckKeyword("type", in, word)) return ReportExpected("type", word, __FILE__, __LINE__);
    std::string kind;
    in.ReadWord(kind);
    // Only the first three letters decide: "cur..." makes a curve ramp, and any other word a
    // colour ramp. The old keys are dropped here, before the count is read.
    Reset(kind.compare(0, 3, "cur") != 0);
    if (!CheckKeyword("count", in, word)) return ReportExpected("count", word, __FILE__, __LINE__);
    int32_t count = 0;
    in.Read(count);
    if (count < 0) return ReportExpected("a key count", std::to_string(count), __FILE__, __LINE__);

    // Keys are taken in file order and sorted once at the end, which places each
    // where adding it one by one would; a long unsorted ramp costs no more than a sort.
    bool ok = true;
    for (int32_t i = 0; i < count; ++i) {
        // The index is read to step past it; a key's place comes from its position.
        int32_t index = 0;
        float position = 0, value = 0;
        XColour colour;
        in.Read(index);
        in.Read(position);
        if (m_isColour) in.Read(colour);
        else in.Read(value);
        // Cleared so that the previous key's word cannot be matched again if nothing is read.
        word.clear();
        in.ReadWord(word);
        // Ends at the matching word's index, or at 4 when none matches.
        uint32_t interpolation = 0;
        while (interpolation <= kRampSpline && word != kInterpolationWords[interpolation]) ++interpolation;
        if (interpolation > kRampSpline) {
            GetLogger()->Logf(kLogError,
                              m_isColour ? "expected \"none\", \"linear\", \"smooth\" or \"spline\" got: \"%s\""
                                         : "expected \"none\", \"linear\", \"smooth\" or \"spline\"\tgot: \"%s\"",
                              word.c_str());
            // Leaves the loop without returning, so the keys taken so far are still put in order
            // before the method reports failure.
            ok = false;
            break;
        }
        bool added = (m_isColour ? m_colours.PushBack(colour) : m_values.PushBack(value)) &&
                     m_interpolations.PushBack(interpolation) && m_positions.PushBack(position);
        if (!added) {
            ok = false;
            break;
        }
    }
    if (!std::is_sorted(m_positions.begin(), m_positions.end(), PositionBefore)) {
        // Sorts indexes rather than keys, so one order can be applied to every list. Positions
        // 0.8, 0.2, 0.5 give order 1, 2, 0; the stable sort keeps equal positions in file order.
        std::vector<uint32_t> order(GetCount());
        for (uint32_t i = 0; i < GetCount(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [this](uint32_t a, uint32_t b) { return PositionBefore(m_positions[a], m_positions[b]); });
        bool permuted = (m_isColour ? Permute(m_colours, order) : Permute(m_values, order)) &&
                        Permute(m_interpolations, order) && Permute(m_positions, order);
        if (!permuted) return false;
    }
    if (!ok) return false;
    if (!CheckKeyword("}", in, word)) return ReportExpected("}", word, __FILE__, __LINE__);
    return true;
}

// One body serves reading and writing: kind byte, count, then the values, interpolations and
// positions as whole blocks, not key by key. When reading, the lists are sized first because the
// blocks are filled in place.
bool XRamp::DoData(XFileIO& io) {
    uint8_t isColour = m_isColour ? 1 : 0;
    if (!io.DoData(&isColour)) return false;
    uint32_t count = 0;
    // A colour key takes 24 bytes, a curve key 12.
    if (!io.TransferCount(GetCount(), count, isColour ? 24 : 12)) return false;
    if (io.IsReading()) {
        Reset(isColour != 0);
        bool sized = (m_isColour ? m_colours.Resize(count) : m_values.Resize(count)) &&
                     m_interpolations.Resize(count) && m_positions.Resize(count);
        if (!sized) return XFileIO::Short(count, 0) != 0;
    }
    // An empty ramp ends after its count, with no blocks to transfer.
    if (count == 0) return true;
    bool values = m_isColour ? io.DoData(m_colours.Data(), count) != 0 : io.DoData(m_values.Data(), count) != 0;
    return values && io.DoData(m_interpolations.Data(), count) && io.DoData(m_positions.Data(), count);
}

// The 5 is the kind byte plus the 4-byte count. A colour key is 16 + 4 + 4 bytes, a curve key 4 +
// 4 + 4, so two colour keys take 5 + 48 = 53. It must agree with DoData.
uint32_t XRamp::GetDataSize() const { return 5 + GetCount() * (m_isColour ? 24 : 12); }

// Both ramps start with keys at 0 and 1: black to white, and 0 to 1.
XVolumeLight::XVolumeLight(XModel* model) : XNode(model) {
    m_colourRamp.AddColourKey(0, XColour(0, 0, 0, 1), kRampNone);
    m_colourRamp.AddColourKey(1, XColour(1, 1, 1, 1), kRampNone);
    m_penumbraRamp.AddFloatKey(0, 0, kRampNone);
    m_penumbraRamp.AddFloatKey(1, 1, kRampNone);
}

// The text forms need the key name before the ramp's block. The size form only adds up bytes, and
// its cast relies on kSize coming from an XSizeFields object; every other form is treated as
// binary.
bool XVolumeLight::RampField(XFields& f, const XKey& key, XRamp& ramp) {
    switch (f.GetForm()) {
    case XFields::kTextWrite:
        f.Key(key);
        *f.TextOut() << ' ';
        return ramp.Write(*f.TextOut());
    case XFields::kTextRead:
        return f.Key(key) && ramp.Read(*f.TextIn());
    case XFields::kSize:
        static_cast<XSizeFields&>(f).Add(ramp.GetDataSize());
        return true;
    default:
        return ramp.DoData(*f.Binary());
    }
}

bool XVolumeLight::DescribeFields(XFields& f) {
    return XExtendedLight::DescribeFields(f) && f.Line(Tab("arc"), m_arc) &&
           f.Line(Tab("cone_end_radius"), m_coneEndRadius) && RampField(f, "color_ramp", m_colourRamp) &&
           RampField(f, "penumbra_ramp", m_penumbraRamp);
}

} // namespace VRQ
