#include "Air.h"

namespace VRQ {

XAir::XAir(XModel* model) : XNode(model) {}

void XAir::DoCopy(XBase* source) {
    if (XAir* from = NodeCast<XAir>(source)) {
        m_direction = from->m_direction;
        m_speed = from->m_speed;
        m_inheritVelocity = from->m_inheritVelocity;
        m_inheritRotation = from->m_inheritRotation;
        m_componentOnly = from->m_componentOnly;
        m_spread = from->m_spread;
        m_enableSpread = from->m_enableSpread;
    }
    XField::DoCopy(source);
}

bool XAir::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("direction", m_direction) &&
           f.Line("speed", m_speed) &&
           f.Line("inherit_velocity", m_inheritVelocity) &&
           f.Line("inherit_rotation", m_inheritRotation) &&
           f.Line("component_only", m_componentOnly) &&
           f.Line("spread", m_spread) &&
           f.Line("enable_spread", m_enableSpread);
}

} // namespace VRQ
