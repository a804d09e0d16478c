#include "AimConstraint.h"

namespace VRQ {

XAimConstraint::XAimConstraint(XModel* model) : XNode(model) {}

void XAimConstraint::DoCopy(XBase* source) {
    if (XAimConstraint* from = NodeCast<XAimConstraint>(source)) {
        m_aimVector = from->m_aimVector;
        m_upVector = from->m_upVector;
        m_offset = from->m_offset;
    }
    XConstraint::DoCopy(source);
}

bool XAimConstraint::DescribeFields(XFields& f) {
    return XConstraint::DescribeFields(f) &&
           f.Line("aim_vector", m_aimVector) &&
           f.Line("up_vector", m_upVector) &&
           f.Line("offset", m_offset);
}

} // namespace VRQ
