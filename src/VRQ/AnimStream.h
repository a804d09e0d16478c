#pragma once
// Key streams under an animated attribute (XAnimAttr): a constant value
// (XPoseKey), one value per sample of the take (XSampledKeys) or function
// curves (XFCurveStream, FCurveStream.h). Each kind describes its body once
// (DescribeBody); the ATTR block writes the stream's keyword and braces in
// text and its kind and element type words in binary around it.
#include <cstdint>

#include "AnimationTake.h"

namespace VRQ {

class XAnimStream {
public:
    XAnimStream(AnimStreamKind kind, XAnimAttr* owner);
    // The value of the stream at time (in frames) into output, which holds
    // outputFloats floats. One value takes FloatsPerElement(element type)
    // floats, and for a float array as many as the animated node's array has
    // elements now. A buffer too small for that is left alone, and so is
    // every buffer by the base and, at a time that is not a number, by the
    // kinds that depend on the time.
    virtual void Evaluate(float time, float* output, uint32_t outputFloats);
    virtual ~XAnimStream() = default;
    XAnimStream(const XAnimStream&) = delete;
    XAnimStream& operator=(const XAnimStream&) = delete;

    // The kind and element type words, then the body.
    virtual uint32_t GetDataSize();
    // The body alone, in each form; the text writer adds the keyword and braces.
    virtual bool DoData(XFileIO& io);
    virtual bool ReadChunk(XTextIn& in);
    virtual bool WriteChunk(XTextOut& out);

    // The body between the braces (text) or after the two words (binary); the
    // base has none: binary moves nothing, text fails.
    virtual bool DescribeBody(XFields& f) { return f.IsBinary(); }

    AnimStreamKind GetKind() const { return m_kind; }
    uint32_t GetElementType() const { return m_elementType; }
    void SetElementType(uint32_t type) { m_elementType = type; }
    XAnimAttr* GetOwner() const { return m_owner; }
    // The take the stream belongs to, through its attribute and node; may be null.
    XAnimationTake* GetTake() const;
    XModel* GetModel() const;

    // The keyword of a kind in text ("POSE_KEY", "SAMPLED_KEYS", "FCURVE_STREAM").
    static const char* KeywordOf(uint32_t kind);
    // A new stream of kind for owner; null for a kind that is none of the three.
    static XAnimStream* Create(uint32_t kind, XAnimAttr* owner, uint32_t elementType);

private:
    AnimStreamKind m_kind;
    uint32_t m_elementType;
    XAnimAttr* m_owner;
};

// One constant value. A float array holds one float per element of the
// animated node's array at construction (at least one); binary files carry
// only the first.
class XPoseKey final : public XAnimStream {
public:
    XPoseKey(XAnimAttr* owner, XBase* node, uint32_t elementType);
    bool DescribeBody(XFields& f) override;
    // The first value's floats whatever the time (a float array gives its first element).
    void Evaluate(float time, float* output, uint32_t outputFloats) override;
    // Elements of a float-array value; 0 for every other type.
    uint32_t GetArrayCount() const { return m_arrayCount; }
    const XArray<float>& Value() const { return m_value; }

private:
    uint32_t m_arrayCount = 0;
    XArray<float> m_value;
};

// One value per sample, sample after sample.
class XSampledKeys final : public XAnimStream {
public:
    XSampledKeys(XAnimAttr* owner, uint32_t elementsPerSample);
    bool DescribeBody(XFields& f) override;
    // Sample k stands at the take's start time plus k frames (0 without a
    // take); times between two samples blend them, times outside hold the
    // end sample. Vectors blend linearly and quaternions spherically; other
    // types give nothing.
    void Evaluate(float time, float* output, uint32_t outputFloats) override;
    uint32_t GetElementsPerSample() const { return m_elementsPerSample; }
    const XArray<float>& Keys() const { return m_keys; }

private:
    bool ReadText(XTextIn& in);
    void WriteText(XTextOut& out) const;
    // After a read: the keys must be whole samples; the take takes their count.
    bool TakeSamples();

    uint32_t m_elementsPerSample;
    XArray<float> m_keys;
};

} // namespace VRQ
