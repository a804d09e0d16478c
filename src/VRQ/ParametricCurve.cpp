#include "ParametricCurve.h"

namespace VRQ {

XParametricCurve::XParametricCurve(XModel* model) : XNode(model) {}

bool XParametricCurve::DescribeFields(XFields& f) {
    // Files before version 4 carry no curve type in either form.
    return XParametricBase::DescribeFields(f) && (!f.Since(4) || f.Line("curve_type", m_curveType));
}

void XParametricCurve::DoCopy(XBase* source) {
    XParametricCurve* from = NodeCast<XParametricCurve>(source);
    XParametricBase::DoCopy(from);
    if (from) m_curveType = from->m_curveType;
}

} // namespace VRQ
