/*
 * Reads, writes and measures the key streams of an animated attribute: one pose value, a run of
 * sampled floats, or curves. A stream describes its body once in DescribeBody, which serves the
 * text, binary and size forms. GetDataSize and WriteChunk go through XAnimAttr::DescribeStream,
 * while DoData and ReadChunk handle the body alone. The take and the model are reached through the
 * owning attribute, so a stream without an owner has neither.
 */
#include "AnimStream.h"

#include "FCurveStream.h"

namespace VRQ {

// ---- XAnimStream ----

XAnimStream::XAnimStream(AnimStreamKind kind, XAnimAttr* owner)
    : m_kind(kind), m_elementType(owner ? owner->GetElementType() : kAnimFloat), m_owner(owner) {}

// The base version leaves the output untouched.
void XAnimStream::Evaluate(float time, float* output, uint32_t outputFloats) {
    (void)time;
    (void)output;
    (void)outputFloats;
}

// Any gap in the chain from attribute to owner to take gives null, which callers must expect.
XAnimationTake* XAnimStream::GetTake() const {
    return m_owner && m_owner->GetOwner() ? m_owner->GetOwner()->GetTake() : nullptr;
}

XModel* XAnimStream::GetModel() const {
    XAnimationTake* take = GetTake();
    return take ? take->GetModel() : nullptr;
}

uint32_t XAnimStream::GetDataSize() {
    XSizeFields f(GetModel());
    XAnimAttr::DescribeStream(f, *this);
    // A size that does not fit 32 bits is returned as 0, not cut short.
    return f.Bytes() > UINT32_MAX ? 0 : static_cast<uint32_t>(f.Bytes());
}

bool XAnimStream::DoData(XFileIO& io) {
    XBinaryFields f(io, GetModel());
    return DescribeBody(f);
}

bool XAnimStream::ReadChunk(XTextIn& in) {
    XTextReadFields f(in, GetModel());
    return DescribeBody(f) && in.Good();
}

bool XAnimStream::WriteChunk(XTextOut& out) {
    XTextWriteFields f(out, GetModel());
    return XAnimAttr::DescribeStream(f, *this) && out.Good();
}

const char* XAnimStream::KeywordOf(uint32_t kind) {
    // Indexed by kind, so the order must match the kind values used in Create. An unknown kind
    // gives an empty string.
    static const char* const kKeywords[] = {"POSE_KEY", "SAMPLED_KEYS", "FCURVE_STREAM"};
    return kind <= kAnimFCurveStream ? kKeywords[kind] : "";
}

XAnimStream* XAnimStream::Create(uint32_t kind, XAnimAttr* owner, uint32_t elementType) {
    switch (kind) {
    case kAnimPoseKey: return new XPoseKey(owner, owner ? owner->GetNode() : nullptr, elementType);
    // Without an owner the sample width is 0, and DescribeBody then refuses to read or write the
    // stream.
    case kAnimSampledKeys: return new XSampledKeys(owner, owner ? owner->GetElementsPerSample() : 0);
    case kAnimFCurveStream: return new XFCurveStream(owner);
    default: return nullptr;
    }
}

// ---- XPoseKey ----

XPoseKey::XPoseKey(XAnimAttr* owner, XBase* node, uint32_t elementType) : XAnimStream(kAnimPoseKey, owner) {
    // Replaces the type the base took from the owner, since DescribeBody derives its float count
    // from it.
    SetElementType(elementType);
    if (elementType == kAnimFloatArray) {
        XArray<float> array;
        if (node && owner) node->GetFloatArrayProperty(owner->GetPropertyId(), array);
        // The text form stores no count, so the number of labelled lines to read comes from the
        // node's array as it is now.
        m_arrayCount = array.Size();
        // An empty or unknown array still holds the one float both file forms carry.
        m_value.Resize(m_arrayCount ? m_arrayCount : 1);
        return;
    }
    m_value.Resize(FloatsPerElement(elementType));
    // Steps of five reach 0, 5, 10 and 15, the diagonal of a 4 by 4 matrix, so the pose starts as
    // the identity.
    if (elementType == kAnimMatrix)
        for (uint32_t i = 0; i < 16; i += 5) m_value[i] = 1.0f;
}

bool XPoseKey::DescribeBody(XFields& f) {
    uint32_t n = FloatsPerElement(GetElementType());
    // The binary form carries one element only, whatever the array count; the text form below
    // carries every element.
    if (f.IsBinary()) return f.FloatRun(m_value.Data(), n);
    float* value = m_value.Data();
    if (XTextOut* out = f.TextOut()) {
        if (m_arrayCount == 0) {
            *out << "\t\t\t\t";
            for (uint32_t i = 0; i < n; ++i) *out << value[i] << ' ';
            *out << '\n';
        }
        for (uint32_t element = 0; element < m_arrayCount; ++element) {
            *out << "\t\t\t\t[" << element << ']';
            for (uint32_t i = 0; i < n; ++i) *out << ' ' << value[element * n + i];
            *out << '\n';
        }
        return out->Good();
    }
    XTextIn& in = *f.TextIn();
    if (m_arrayCount == 0) {
        for (uint32_t i = 0; i < n; ++i)
            if (!in.Read(value[i])) return false;
        return true;
    }
    // Each array float follows its element label ("[i]"), whose text is not compared.
    std::string label;
    for (uint32_t i = 0; i < m_arrayCount * n; ++i)
        if (!in.ReadWord(label) || !in.Read(value[i])) return false;
    return true;
}

// ---- XSampledKeys ----

XSampledKeys::XSampledKeys(XAnimAttr* owner, uint32_t elementsPerSample)
    : XAnimStream(kAnimSampledKeys, owner), m_elementsPerSample(elementsPerSample) {}

bool XSampledKeys::DescribeBody(XFields& f) {
    // Without floats per sample no sample can be told apart from the next.
    if (m_elementsPerSample == 0 && f.GetForm() != XFields::kSize) return false;
    if (XTextOut* out = f.TextOut()) {
        WriteText(*out);
        return out->Good();
    }
    // The sample check runs after reading only, since it also changes the take.
    if (f.IsText()) return ReadText(*f.TextIn()) && TakeSamples();
    if (!f.Array(m_keys, XTextLayout::kInline)) return false;
    return !f.IsReading() || TakeSamples();
}

void XSampledKeys::WriteText(XTextOut& out) const {
    for (uint32_t i = 0; i < m_keys.Size(); ++i) {
        // With three floats per sample, six keys start new lines at indexes 0 and 3.
        if (i % m_elementsPerSample == 0) out << "\n\t\t\t\t";
        out << m_keys[i] << ' ';
    }
    out << '\n';
}

// The numbers up to the stream's closing brace, which is left for the ATTR block.
bool XSampledKeys::ReadText(XTextIn& in) {
    m_keys.Clear();
    while (true) {
        std::string_view word = in.PeekWord();
        // An empty word means the text ended before the closing brace.
        if (word.empty()) return false;
        if (word == "}") return true;
        float key = 0;
        if (!in.Read(key) || !m_keys.PushBack(key)) return false;
    }
}

bool XSampledKeys::TakeSamples() {
    // Twelve keys at three per sample make 4 samples; thirteen are refused. DescribeBody has
    // already ruled out a zero divisor for reads.
    if (m_keys.Size() % m_elementsPerSample != 0) return false;
    uint32_t samples = m_keys.Size() / m_elementsPerSample;
    // The count belongs to the whole take, so the stream read last sets it. It is capped because
    // the take stores a signed number.
    if (XAnimationTake* take = GetTake()) take->SetSamples(samples > INT32_MAX ? INT32_MAX : static_cast<int32_t>(samples));
    return true;
}

} // namespace VRQ
