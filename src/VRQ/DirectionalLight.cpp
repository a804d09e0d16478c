#include "DirectionalLight.h"

namespace VRQ {

XDirectionalLight::XDirectionalLight(XModel* model) : XNode(model) {}

bool XDirectionalLight::DescribeFields(XFields& f) {
    return XExtendedLight::DescribeFields(f) && f.Line(Tab("shadow_angle"), m_shadowAngle);
}

void XDirectionalLight::DoCopy(XBase* source) {
    if (XDirectionalLight* light = NodeCast<XDirectionalLight>(source)) m_shadowAngle = light->m_shadowAngle;
    XExtendedLight::DoCopy(source);
}

} // namespace VRQ
