/*
 * Describes the shared field values first, then the axis.
 */
#include "Vortex.h"

namespace VRQ {

XVortex::XVortex(XModel* model) : XNode(model) {}

bool XVortex::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("axis", m_axis);
}

} // namespace VRQ
