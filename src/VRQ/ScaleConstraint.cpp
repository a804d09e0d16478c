#include "ScaleConstraint.h"

namespace VRQ {

XScaleConstraint::XScaleConstraint(XModel* model) : XNode(model) {}

void XScaleConstraint::DoCopy(XBase* source) {
    if (XScaleConstraint* from = NodeCast<XScaleConstraint>(source)) {
        m_offset = from->m_offset;
    }
    XConstraint::DoCopy(source);
}

bool XScaleConstraint::DescribeFields(XFields& f) {
    return XConstraint::DescribeFields(f) &&
           f.Line("offset", m_offset);
}

} // namespace VRQ
