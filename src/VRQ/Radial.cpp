/*
 * Describes radial_type after XField's own fields, and only if those succeed.
 */
#include "Radial.h"

namespace VRQ {

XRadial::XRadial(XModel* model) : XNode(model) {}

bool XRadial::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("radial_type", m_radialType);
}

} // namespace VRQ
