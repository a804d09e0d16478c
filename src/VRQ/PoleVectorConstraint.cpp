/*
 * Describes the point constraint's fields, offset included, and then the rows of the pivot space.
 */
#include "PoleVectorConstraint.h"

namespace VRQ {

XPoleVectorConstraint::XPoleVectorConstraint(XModel* model) : XNode(model) {}

bool XPoleVectorConstraint::DescribeFields(XFields& f) {
    return XPointConstraint::DescribeFields(f) &&
           f.MatrixRows("pivot_space", m_pivotSpace);
}

} // namespace VRQ
