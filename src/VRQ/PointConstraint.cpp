/*
 * Describes the offset directly after the fields of the constraint base.
 */
#include "PointConstraint.h"

namespace VRQ {

XPointConstraint::XPointConstraint(XModel* model) : XNode(model) {}

bool XPointConstraint::DescribeFields(XFields& f) {
    return XConstraint::DescribeFields(f) &&
           f.Line("offset", m_offset);
}

} // namespace VRQ
