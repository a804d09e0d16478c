/*
 * Carries the aim constraint's fields first, then the distance and twist, stopping at the first
 * failure.
 */
#include "LookAtConstraint.h"

namespace VRQ {

XLookAtConstraint::XLookAtConstraint(XModel* model) : XNode(model) {}

bool XLookAtConstraint::DescribeFields(XFields& f) {
    return XAimConstraint::DescribeFields(f) &&
           f.Line("distance_between", m_distanceBetween) &&
           f.Line("twist", m_twist);
}

} // namespace VRQ
