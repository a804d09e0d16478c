#include "NurbsCurve.h"

namespace VRQ {

XNurbsCurve::XNurbsCurve(XModel* model) : XNode(model) {}

bool XNurbsCurve::DescribeFields(XFields& f) {
    return XParametricCurve::DescribeFields(f) && f.Line("degree", m_degree) &&
           KnotLine(f, "knots", m_knots, "VRQ::XNurbsCurve::ReadChunk >> unexpected File-IO error whilst reading knots");
}

void XNurbsCurve::DoCopy(XBase* source) {
    if (XNurbsCurve* from = NodeCast<XNurbsCurve>(source)) {
        m_degree = from->m_degree;
        m_knots = from->m_knots;
    }
    XParametricCurve::DoCopy(source);
}

} // namespace VRQ
