/*
 * Describes the constraint base's fields first and then the offset, stopping if the base fails.
 */
#include "OrientConstraint.h"

namespace VRQ {

XOrientConstraint::XOrientConstraint(XModel* model) : XNode(model) {}

bool XOrientConstraint::DescribeFields(XFields& f) {
    return XConstraint::DescribeFields(f) &&
           f.Line("offset", m_offset);
}

} // namespace VRQ
