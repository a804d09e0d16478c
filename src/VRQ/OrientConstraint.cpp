#include "OrientConstraint.h"

namespace VRQ {

XOrientConstraint::XOrientConstraint(XModel* model) : XNode(model) {}

void XOrientConstraint::DoCopy(XBase* source) {
    if (XOrientConstraint* from = NodeCast<XOrientConstraint>(source)) {
        m_offset = from->m_offset;
    }
    XConstraint::DoCopy(source);
}

bool XOrientConstraint::DescribeFields(XFields& f) {
    return XConstraint::DescribeFields(f) &&
           f.Line("offset", m_offset);
}

} // namespace VRQ
