/*
 * Extends XSpecular with two tangent colours, correlation, roughness, rotation and refraction
 * values and a reflectivity flag. The accessors copy values in and out unchecked, and
 * DescribeFields moves the same members to and from files.
 */
#pragma once
// XAnisotropic: type "anisotropic", id 8, chunk keyword "ANISOTROPIC".
#include "Specular.h"

namespace VRQ {

class XAnisotropic : public XNode<XSpecular, 8> {
public:
    explicit XAnisotropic(XModel* model);
    bool DescribeFields(XFields& f) override;

    void GetTangentu(XColour& value) const { value = m_tangentU; }
    void SetTangentu(const XColour& value) { m_tangentU = value; }
    void GetTangentv(XColour& value) const { value = m_tangentV; }
    void SetTangentv(const XColour& value) { m_tangentV = value; }
    float GetCorrelationX() const { return m_correlationX; }
    void SetCorrelationX(float value) { m_correlationX = value; }
    float GetCorrelationY() const { return m_correlationY; }
    void SetCorrelationY(float value) { m_correlationY = value; }
    float GetRoughness() const { return m_roughness; }
    void SetRoughness(float value) { m_roughness = value; }
    float GetRotateAngle() const { return m_rotateAngle; }
    void SetRotateAngle(float value) { m_rotateAngle = value; }
    float GetRefractiveIndex() const { return m_refractiveIndex; }
    void SetRefractiveIndex(float value) { m_refractiveIndex = value; }

protected:
    // Older channel data goes through the shared DescribeOldSpecular; __FILE__ names this header,
    // since the body is inline here.
    bool DescribeOldChannels(XFields& f) override { return DescribeOldSpecular(f, __FILE__); }

private:
    XColour m_tangentU;
    XColour m_tangentV;
    float m_correlationX = 0;
    float m_correlationY = 0;
    float m_roughness = 0;
    float m_rotateAngle = 0;
    float m_refractiveIndex = 0;
    // Has no accessor in this class; DescribeFields passes it as the last field.
    bool m_anisotropicReflectivity = false;
};

} // namespace VRQ
