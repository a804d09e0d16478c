#include "Gravity.h"

namespace VRQ {

XGravity::XGravity(XModel* model) : XNode(model) {}

void XGravity::DoCopy(XBase* source) {
    if (XGravity* from = NodeCast<XGravity>(source)) {
        m_direction = from->m_direction;
    }
    XField::DoCopy(source);
}

bool XGravity::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("direction", m_direction);
}

} // namespace VRQ
