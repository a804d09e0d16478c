/*
 * Adds stored shadow and decay settings to XLight. The setters keep a value as given, without a
 * range check, and DescribeFields passes the same members on after the XLight fields.
 */
#pragma once
// XExtendedLight: type "extendedLight", id 78, abstract. Depth-map shadows and
// decay, shared by the area, point, directional, spot and volume lights.
#include "Light.h"

namespace VRQ {

class XExtendedLight : public XNode<XLight, 78> {
public:
    explicit XExtendedLight(XModel* model);
    bool DescribeFields(XFields& f) override;

    float GetShadowRadius() const { return m_shadowRadius; }
    void SetShadowRadius(float value) { m_shadowRadius = value; }
    float GetDecayRate() const { return m_decayRate; }
    void SetDecayRate(float value) { m_decayRate = value; }
    float GetDepthMapFilterSize() const { return m_depthMapFilterSize; }
    void SetDepthMapFilterSize(float value) { m_depthMapFilterSize = value; }
    float GetDepthMapResolution() const { return m_depthMapResolution; }
    void SetDepthMapResolution(float value) { m_depthMapResolution = value; }
    float GetDepthMapBias() const { return m_depthMapBias; }
    void SetDepthMapBias(float value) { m_depthMapBias = value; }
    bool GetUseDepthMapShadows() const { return m_useDepthMapShadows; }
    void SetUseDepthMapShadows(bool value) { m_useDepthMapShadows = value; }
    bool GetCastsSoftShadows() const { return m_castSoftShadows; }
    void SetCastsSoftShadows(bool value) { m_castSoftShadows = value; }

private:
    // Both switches start off. They are independent: setting one changes neither the other nor the
    // numbers below, which keep their values while a switch is off.
    bool m_useDepthMapShadows = false;
    bool m_castSoftShadows = false;
    float m_shadowRadius = 0;
    float m_decayRate = 0;
    float m_depthMapFilterSize = 1.0f;
    // Held as a float like its neighbours; an integer here would change the bits stored in the
    // binary form.
    float m_depthMapResolution = 512.0f;
    float m_depthMapBias = 0.01f;
};

} // namespace VRQ
