#pragma once
// XFCurveStream: function curves of an animated attribute, each an ANIM_CURVE
// block (XFCurve) with its interpolation, infinities, the component and array
// element it drives, and its keys.
#include <cstdint>

#include "AnimStream.h"

namespace VRQ {

// Interpolation kinds. 10 to 13 have no text name and occur only in binary
// files; 9 and kinds above 13 are no kind.
enum FCurveInterpolation : uint32_t {
    kInterpStep = 0,
    kInterpLinear = 1,
    kInterpCatmullRom = 2,
    kInterpCardinal = 3,
    kInterpTcb = 4,
    kInterpBezier1D = 5,
    kInterpBezier2D = 6,
    kInterpHermite1D = 7,
    kInterpHermite2D = 8,
    kInterpLastNamed = 8,
    kInterpLast = 13,
};

// Infinity kinds before the first and after the last key; above 4 is none.
enum FCurveInfinity : uint32_t {
    kInfinityConstant = 0,
    kInfinityLinear = 1,
    kInfinityOscillate = 2,
    kInfinityCycle = 3,
    kInfinityCycleWithOffset = 4,
};

struct XFCurve {
    int32_t component = -1; // which component of the value; -1 none
    int32_t index = -1;     // which array element; -1 none
    uint32_t interpolation = kInterpStep;
    uint32_t preInfinity = kInfinityConstant;
    uint32_t postInfinity = kInfinityConstant;
    uint32_t keyCount = 0;
    uint32_t floatsPerKey = 0;
    XArray<float> keys; // keyCount * floatsPerKey: time, value, then the kind's own floats

    bool ReadChunk(XTextIn& in);
    bool WriteChunk(XTextOut& out);
    bool DoData(XFileIO& io);
    // The ANIM_CURVE block in every form; owner names the curve in messages.
    bool Describe(XFields& f, const XAnimAttr* owner = nullptr);

private:
    bool ValidForText(const XAnimAttr* owner) const;
};

// Floats of one key of an interpolation kind; 0 for no kind.
uint32_t FloatsPerKeyOf(uint32_t interpolation);
// Stores the interpolation and sets the curve's floats per key from it (left
// alone for no kind).
void FloatsPerKey(XFCurve& curve, uint32_t interpolation);

class XFCurveStream final : public XAnimStream {
public:
    explicit XFCurveStream(XAnimAttr* owner);
    ~XFCurveStream() override;
    bool DescribeBody(XFields& f) override;
    // Each output float from the first curve that drives it (its component,
    // and its index for float arrays), onto what the float holds; a rotation
    // from three Euler curves in the bone's rotate order.
    void Evaluate(float time, float* output, uint32_t outputFloats) override;
    const XArray<XFCurve*>& Curves() const { return m_curves; }

private:
    void DeleteCurves();
    XArray<XFCurve*> m_curves;
};

} // namespace VRQ
