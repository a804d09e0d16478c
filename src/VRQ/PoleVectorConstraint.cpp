#include "PoleVectorConstraint.h"

namespace VRQ {

XPoleVectorConstraint::XPoleVectorConstraint(XModel* model) : XNode(model) {}

void XPoleVectorConstraint::DoCopy(XBase* source) {
    if (XPoleVectorConstraint* from = NodeCast<XPoleVectorConstraint>(source)) {
        m_pivotSpace = from->m_pivotSpace;
    }
    XPointConstraint::DoCopy(source);
}

bool XPoleVectorConstraint::DescribeFields(XFields& f) {
    return XPointConstraint::DescribeFields(f) &&
           f.MatrixRows("pivot_space", m_pivotSpace);
}

} // namespace VRQ
