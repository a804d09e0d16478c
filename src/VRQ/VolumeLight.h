#pragma once
// XVolumeLight: type "volumeLight", id 83, chunk keyword "VOLUME_LIGHT". A light
// filling a volume, coloured along it by a colour ramp and shaped by a
// penumbra ramp.
#include "ExtendedLight.h"

namespace VRQ {

enum XRampInterpolation : uint32_t {
    kRampNone = 0,
    kRampLinear = 1,
    kRampSmooth = 2,
    kRampSpline = 3,
};

// The keys of one ramp: positions with a colour (colour ramp) or a float (curve
// ramp) and an interpolation each. Adding keys keeps the positions ascending;
// the binary reader keeps the file's order.
class XRamp {
public:
    explicit XRamp(bool isColour);

    bool IsColour() const { return m_isColour; }
    uint32_t GetCount() const { return m_positions.Size(); }
    float GetPosition(uint32_t i) const { return m_positions[i]; }
    // The value of key i: a colour ramp's colour, a curve ramp's float.
    const XColour& GetColour(uint32_t i) const { return m_colours[i]; }
    float GetValue(uint32_t i) const { return m_values[i]; }
    uint32_t GetInterpolation(uint32_t i) const { return m_interpolations[i]; }

    // False, and nothing changes, when the key is of the other kind of ramp.
    bool AddColourKey(float position, const XColour& colour, XRampInterpolation interpolation);
    bool AddFloatKey(float position, float value, XRampInterpolation interpolation);

    // Text: "{", type, count, the keys, "}"; the caller writes the key before it.
    bool Write(XTextOut& out) const;
    bool Read(XTextIn& in);
    bool DoData(XFileIO& io);
    uint32_t GetDataSize() const;

private:
    // Where a key at position goes: after every key that is not beyond it.
    uint32_t InsertAt(float position) const;
    void Reset(bool isColour);

    bool m_isColour;
    XArray<XColour> m_colours; // colour ramp values
    XArray<float> m_values;    // curve ramp values
    XArray<uint32_t> m_interpolations;
    XArray<float> m_positions;
};

class XVolumeLight : public XNode<XExtendedLight, 83> {
public:
    explicit XVolumeLight(XModel* model);
    bool DescribeFields(XFields& f) override;

    float GetArc() const { return m_arc; }
    void SetArc(float value) { m_arc = value; }
    float GetConeEndRadius() const { return m_coneEndRadius; }
    void SetConeEndRadius(float value) { m_coneEndRadius = value; }
    XRamp& ColourRamp() { return m_colourRamp; }
    XRamp& PenumbraRamp() { return m_penumbraRamp; }

private:
    bool RampField(XFields& f, const XKey& key, XRamp& ramp);

    float m_arc = 360.0f;
    float m_coneEndRadius = 0;
    XRamp m_colourRamp{true};
    XRamp m_penumbraRamp{false};
};

} // namespace VRQ
