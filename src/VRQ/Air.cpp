/*
 * Lists the air field's own values after those of XField, in the order they are stored; the chain
 * stops at the first that fails.
 */
#include "Air.h"

namespace VRQ {

XAir::XAir(XModel* model) : XNode(model) {}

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
