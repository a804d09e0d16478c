/*
 * Transfers the XField part first, then the direction line after it.
 */
#include "Gravity.h"

namespace VRQ {

XGravity::XGravity(XModel* model) : XNode(model) {}

bool XGravity::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("direction", m_direction);
}

} // namespace VRQ
