#include "RampShader.h"

#include <memory>

namespace VRQ {

namespace {

const char* const kRampNames[XRampShader::kNumRamps] = {
    "colour_ramp",   "specular_ramp",         "transparency_ramp", "emission_ramp",
    "environment_ramp", "specular_roll_off_ramp", "reflectivity_ramp"};

// Interpolation codes 0 to 3 and their words.
const char* const kInterpolationWords[] = {"kNone", "kLinear", "kSmooth", "kSpline"};
constexpr int32_t kSpline = 3;

std::string InterpolationWord(int32_t code) { return code >= 0 && code <= 3 ? kInterpolationWords[code] : "kInvalid"; }

// Words compare exactly; every word but the first three reads as a spline.
int32_t InterpolationCode(const std::string& word) {
    for (int32_t code = 0; code < kSpline; ++code)
        if (word == kInterpolationWords[code]) return code;
    return kSpline;
}

// The lines of an entry after its value sit two tabs deep.
XKey EntryKey(const char* key, int line = __builtin_LINE()) { return XKey(key, __FILE__, line).Indent("\t\t"); }

// The least bytes an entry takes in binary: a value record (22) or a number,
// then the position and the interpolation.
constexpr uint64_t kColourEntryBytes = 22 + 8;
constexpr uint64_t kFloatEntryBytes = 4 + 8;

} // namespace

XRampShader::XRampShader(XModel* model) : XNode(model) {}

XRampShader::~XRampShader() { ClearRamps(); }

bool XRampShader::DescribeOldChannels(XFields& f) {
    XOldMaterialLayout layout = OldSurfaceLayout(Colour(), nullptr);
    // The colour record keeps whatever name it carries; only "color" is renamed.
    layout.strictNames = 0;
    return DescribeOldMaterial(f, layout, __FILE__);
}

XRampShader::Entry XRampShader::EntryAt(uint32_t ramp, uint32_t index) const {
    Entry entry;
    if (ramp < kNumColourRamps) entry.colour = m_colourValues[ramp][index];
    else entry.value = m_floatValues[ramp - kNumColourRamps][index];
    entry.position = m_positions[ramp][index];
    entry.interpolation = m_interpolations[ramp][index];
    return entry;
}

void XRampShader::AppendEntry(uint32_t ramp, const Entry& entry) {
    if (ramp < kNumColourRamps) {
        m_colourValues[ramp].PushBack(entry.colour);
        RegisterInput(entry.colour);
    } else {
        m_floatValues[ramp - kNumColourRamps].PushBack(entry.value);
    }
    m_positions[ramp].PushBack(entry.position);
    m_interpolations[ramp].PushBack(entry.interpolation);
}

void XRampShader::ClearRamps() {
    for (XArray<XShadingInput*>& values : m_colourValues) {
        for (XShadingInput* input : values) {
            UnregisterInput(input);
            delete input;
        }
        values.Clear();
    }
    for (XArray<float>& values : m_floatValues) values.Clear();
    for (XArray<float>& positions : m_positions) positions.Clear();
    for (XArray<int32_t>& interpolations : m_interpolations) interpolations.Clear();
}

bool XRampShader::DescribeFields(XFields& f) {
    if (!XSurfaceShader::DescribeFields(f)) return false;
    // A read replaces the ramps; old bodies hold none.
    if (f.IsReading()) ClearRamps();
    if (!f.Since(4)) return true;
    return f.IsText() ? DescribeText(f) : DescribeBinary(f);
}

bool XRampShader::DescribeEntry(XFields& f, uint32_t ramp, Entry& entry) {
    bool valued = ramp < kNumColourRamps ? entry.colour->Describe(f) : f.Line(EntryKey("value"), entry.value);
    if (!valued || !f.Line(EntryKey("position"), entry.position)) return false;
    if (f.IsBinary()) return f.Value(entry.interpolation);
    std::string word = InterpolationWord(entry.interpolation);
    if (!f.Line(EntryKey("interp_type"), word)) return false;
    entry.interpolation = InterpolationCode(word);
    return true;
}

bool XRampShader::ReadEntry(XFields& f, uint32_t ramp) {
    Entry entry;
    std::unique_ptr<XShadingInput> colour;
    if (ramp < kNumColourRamps) entry.colour = (colour = std::make_unique<XShadingInput>("value")).get();
    // An entry that fails to read is dropped whole, so the three lists keep one length.
    if (!DescribeEntry(f, ramp, entry)) return false;
    AppendEntry(ramp, entry);
    colour.release();
    return true;
}

bool XRampShader::DescribeEntryAt(XFields& f, uint32_t ramp, uint32_t index) {
    if (f.IsReading()) return ReadEntry(f, ramp);
    Entry entry = EntryAt(ramp, index);
    return DescribeEntry(f, ramp, entry);
}

bool XRampShader::DescribeText(XFields& f) {
    for (uint32_t ramp = 0; ramp < kNumRamps; ++ramp) {
        uint32_t count = GetNumEntries(ramp);
        if (!f.Line(kRampNames[ramp], count)) return false;
        for (uint32_t i = 0; i < count; ++i) {
            if (i > 0 && f.IsWriting()) *f.TextOut() << '\n';
            if (!DescribeEntryAt(f, ramp, i)) return false;
        }
        if (f.IsWriting() && ramp + 1 < kNumRamps) *f.TextOut() << '\n';
    }
    return true;
}

// Every ramp's entry count first, then every ramp's entries in ramp order.
bool XRampShader::DescribeBinary(XFields& f) {
    uint32_t counts[kNumRamps];
    uint64_t least = 0;
    for (uint32_t ramp = 0; ramp < kNumRamps; ++ramp) {
        counts[ramp] = GetNumEntries(ramp);
        if (!f.Value(counts[ramp])) return false;
        least += counts[ramp] * (ramp < kNumColourRamps ? kColourEntryBytes : kFloatEntryBytes);
    }
    if (f.IsReading() && !f.Binary()->Holds(least, 1)) return false;
    for (uint32_t ramp = 0; ramp < kNumRamps; ++ramp) {
        for (uint32_t i = 0; i < counts[ramp]; ++i)
            if (!DescribeEntryAt(f, ramp, i)) return false;
    }
    return true;
}

} // namespace VRQ
