#include "LookAtConstraint.h"

namespace VRQ {

XLookAtConstraint::XLookAtConstraint(XModel* model) : XNode(model) {}

void XLookAtConstraint::DoCopy(XBase* source) {
    if (XLookAtConstraint* from = NodeCast<XLookAtConstraint>(source)) {
        m_distanceBetween = from->m_distanceBetween;
        m_twist = from->m_twist;
    }
    XAimConstraint::DoCopy(source);
}

bool XLookAtConstraint::DescribeFields(XFields& f) {
    return XAimConstraint::DescribeFields(f) &&
           f.Line("distance_between", m_distanceBetween) &&
           f.Line("twist", m_twist);
}

} // namespace VRQ
