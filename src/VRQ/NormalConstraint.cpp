/*
 * Describes the base constraint's data, then the aim vector and the up vector, in that order.
 */
#include "NormalConstraint.h"

namespace VRQ {

XNormalConstraint::XNormalConstraint(XModel* model) : XNode(model) {}

bool XNormalConstraint::DescribeFields(XFields& f) {
    return XConstraint::DescribeFields(f) &&
           f.Line("aim_vector", m_aimVector) &&
           f.Line("up_vector", m_upVector);
}

} // namespace VRQ
