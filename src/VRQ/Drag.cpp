/*
 * Adds the two direction fields after the base field's, stopping at the first failure.
 */
#include "Drag.h"

namespace VRQ {

XDrag::XDrag(XModel* model) : XNode(model) {}

bool XDrag::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("direction", m_direction) &&
           f.Line("use_direction", m_useDirection);
}

} // namespace VRQ
