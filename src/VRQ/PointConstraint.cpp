#include "PointConstraint.h"

namespace VRQ {

XPointConstraint::XPointConstraint(XModel* model) : XNode(model) {}

void XPointConstraint::DoCopy(XBase* source) {
    if (XPointConstraint* from = NodeCast<XPointConstraint>(source)) {
        m_offset = from->m_offset;
    }
    XConstraint::DoCopy(source);
}

bool XPointConstraint::DescribeFields(XFields& f) {
    return XConstraint::DescribeFields(f) &&
           f.Line("offset", m_offset);
}

} // namespace VRQ
