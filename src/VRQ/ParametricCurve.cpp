#include "ParametricCurve.h"

namespace VRQ {

XParametricCurve::XParametricCurve(XModel* model) : XNode(model) {}

bool XParametricCurve::DescribeFields(XFields& f) {
    // Files before version 4 carry no curve type in either form.
    return XParametricBase::DescribeFields(f) && (!f.Since(4) || f.Line("curve_type", m_curveType));
}

} // namespace VRQ
