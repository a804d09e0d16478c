/*
 * Describes the offset after XConstraint's own fields, and only if those succeed.
 */
#include "ScaleConstraint.h"

namespace VRQ {

XScaleConstraint::XScaleConstraint(XModel* model) : XNode(model) {}

bool XScaleConstraint::DescribeFields(XFields& f) {
    return XConstraint::DescribeFields(f) &&
           f.Line("offset", m_offset);
}

} // namespace VRQ
