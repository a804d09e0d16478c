/*
 * Describes the base field's data, then min_distance, stopping at the first failure.
 */
#include "Newton.h"

namespace VRQ {

XNewton::XNewton(XModel* model) : XNode(model) {}

bool XNewton::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("min_distance", m_minDistance);
}

} // namespace VRQ
