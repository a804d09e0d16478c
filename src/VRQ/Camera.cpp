#include "Camera.h"

namespace VRQ {

XCamera::XCamera(XModel* model) : XNode(model) {}

void XCamera::DoCopy(XBase* source) {
    if (XCamera* from = NodeCast<XCamera>(source)) {
        m_aspect = from->m_aspect;
        m_near = from->m_near;
        m_far = from->m_far;
        m_horizAspect = from->m_horizAspect;
        m_vertAspect = from->m_vertAspect;
    }
    XShape::DoCopy(source);
}

bool XCamera::DescribeFields(XFields& f) {
    return XShape::DescribeFields(f) && f.Line("aspect", m_aspect) && f.Line("near", m_near) &&
           f.Line("far", m_far) && f.Line("horiz_aspect", m_horizAspect) && f.Line("vert_aspect", m_vertAspect);
}

} // namespace VRQ
