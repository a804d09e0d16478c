#pragma once
// XAmbientLight: type "ambientLight", id 77, chunk keyword "AMBIENT_LIGHT".
// It derives from the light base directly and keeps its own soft-shadow fields.
#include "Light.h"

namespace VRQ {

class XAmbientLight : public XNode<XLight, 77> {
public:
    explicit XAmbientLight(XModel* model);
    bool DescribeFields(XFields& f) override;

    float GetAmbientShade() const { return m_ambientShade; }
    void SetAmbientShade(float value) { m_ambientShade = value; }
    float GetShadowRadius() const { return m_shadowRadius; }
    void SetShadowRadius(float value) { m_shadowRadius = value; }
    bool GetCastsSoftShadows() const { return m_castSoftShadows; }
    void SetCastsSoftShadows(bool value) { m_castSoftShadows = value; }

private:
    float m_ambientShade = 0;
    float m_shadowRadius = 100.0f;
    bool m_castSoftShadows = false;
};

} // namespace VRQ
