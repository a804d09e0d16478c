#include "TangentConstraint.h"

namespace VRQ {

XTangentConstraint::XTangentConstraint(XModel* model) : XNode(model) {}

void XTangentConstraint::DoCopy(XBase* source) {
    if (XTangentConstraint* from = NodeCast<XTangentConstraint>(source)) {
        m_aimVector = from->m_aimVector;
        m_upVector = from->m_upVector;
    }
    XConstraint::DoCopy(source);
}

bool XTangentConstraint::DescribeFields(XFields& f) {
    return XConstraint::DescribeFields(f) &&
           f.Line("aim_vector", m_aimVector) &&
           f.Line("up_vector", m_upVector);
}

} // namespace VRQ
