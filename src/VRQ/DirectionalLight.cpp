/*
 * Adds shadow_angle after the extended light's fields, and only if those succeeded.
 */
#include "DirectionalLight.h"

namespace VRQ {

XDirectionalLight::XDirectionalLight(XModel* model) : XNode(model) {}

bool XDirectionalLight::DescribeFields(XFields& f) {
    return XExtendedLight::DescribeFields(f) && f.Line(Tab("shadow_angle"), m_shadowAngle);
}

} // namespace VRQ
