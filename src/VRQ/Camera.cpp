/*
 * Appends five view values to the shape's fields in a fixed order, giving up at the first failure.
 */
#include "Camera.h"

namespace VRQ {

XCamera::XCamera(XModel* model) : XNode(model) {}

bool XCamera::DescribeFields(XFields& f) {
    return XShape::DescribeFields(f) && f.Line("aspect", m_aspect) && f.Line("near", m_near) &&
           f.Line("far", m_far) && f.Line("horiz_aspect", m_horizAspect) && f.Line("vert_aspect", m_vertAspect);
}

} // namespace VRQ
