/*
 * Describes the constraint's own fields first, then the aim and up vectors, stopping at the first
 * failure.
 */
#include "TangentConstraint.h"

namespace VRQ {

XTangentConstraint::XTangentConstraint(XModel* model) : XNode(model) {}

bool XTangentConstraint::DescribeFields(XFields& f) {
    return XConstraint::DescribeFields(f) &&
           f.Line("aim_vector", m_aimVector) &&
           f.Line("up_vector", m_upVector);
}

} // namespace VRQ
