#include "NormalConstraint.h"

namespace VRQ {

XNormalConstraint::XNormalConstraint(XModel* model) : XNode(model) {}

void XNormalConstraint::DoCopy(XBase* source) {
    if (XNormalConstraint* from = NodeCast<XNormalConstraint>(source)) {
        m_aimVector = from->m_aimVector;
        m_upVector = from->m_upVector;
    }
    XConstraint::DoCopy(source);
}

bool XNormalConstraint::DescribeFields(XFields& f) {
    return XConstraint::DescribeFields(f) &&
           f.Line("aim_vector", m_aimVector) &&
           f.Line("up_vector", m_upVector);
}

} // namespace VRQ
