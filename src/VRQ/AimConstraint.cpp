/*
 * Adds the aim, up and offset vectors to the constraint's fields, after those of the base class.
 */
#include "AimConstraint.h"

namespace VRQ {

XAimConstraint::XAimConstraint(XModel* model) : XNode(model) {}

bool XAimConstraint::DescribeFields(XFields& f) {
    return XConstraint::DescribeFields(f) &&
           f.Line("aim_vector", m_aimVector) &&
           f.Line("up_vector", m_upVector) &&
           f.Line("offset", m_offset);
}

} // namespace VRQ
