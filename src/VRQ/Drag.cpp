#include "Drag.h"

namespace VRQ {

XDrag::XDrag(XModel* model) : XNode(model) {}

void XDrag::DoCopy(XBase* source) {
    if (XDrag* from = NodeCast<XDrag>(source)) {
        m_direction = from->m_direction;
        m_useDirection = from->m_useDirection;
    }
    XField::DoCopy(source);
}

bool XDrag::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("direction", m_direction) &&
           f.Line("use_direction", m_useDirection);
}

} // namespace VRQ
