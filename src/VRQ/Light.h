#pragma once
// XLight: type "light", id 76, abstract. The colour, intensity, shadow colour
// and emit flags every light kind shares.
#include "Shape.h"

namespace VRQ {

class XLight : public XNode<XShape, 76> {
public:
    explicit XLight(XModel* model);
    bool DescribeFields(XFields& f) override;
    void DoCopy(XBase* source) override;

    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float value) { m_intensity = value; }
    void GetColour(XColour& colour) const { colour = m_colour; }
    void SetColour(const XColour& colour) { m_colour = colour; }
    void GetShadowColour(XColour& colour) const { colour = m_shadowColour; }
    void SetShadowColour(const XColour& colour) { m_shadowColour = colour; }
    bool GetEmitAmbient() const { return m_emitAmbient; }
    void SetEmitAmbient(bool value) { m_emitAmbient = value; }
    bool GetEmitDiffuse() const { return m_emitDiffuse; }
    void SetEmitDiffuse(bool value) { m_emitDiffuse = value; }
    bool GetEmitSpecular() const { return m_emitSpecular; }
    void SetEmitSpecular(bool value) { m_emitSpecular = value; }

protected:
    // Light lines put a tab between key and value.
    static XKey Tab(const char* key, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return XKey(key, file, line).Separator("\t");
    }

private:
    float m_intensity = 1.0f;
    // Only red, green and blue are stored in files; alpha stays as set.
    XColour m_colour{0.9f, 0.9f, 0.9f, 1.0f};
    XColour m_shadowColour{0, 0, 0, 0};
    bool m_emitAmbient = false;
    bool m_emitDiffuse = false;
    bool m_emitSpecular = false;
};

} // namespace VRQ
