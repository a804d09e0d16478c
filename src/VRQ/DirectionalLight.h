#pragma once
// XDirectionalLight: type "directionalLight", id 81, chunk keyword "DIRECTIONAL_LIGHT".
#include "ExtendedLight.h"

namespace VRQ {

class XDirectionalLight : public XNode<XExtendedLight, 81> {
public:
    explicit XDirectionalLight(XModel* model);
    bool DescribeFields(XFields& f) override;

    float GetShadowAngle() const { return m_shadowAngle; }
    void SetShadowAngle(float value) { m_shadowAngle = value; }

private:
    float m_shadowAngle = 0;
};

} // namespace VRQ
