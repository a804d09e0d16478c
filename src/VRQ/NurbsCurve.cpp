/*
 * Describes the parametric curve's data, then the degree and the knots, passing KnotLine its own
 * read-error message.
 */
#include "NurbsCurve.h"

namespace VRQ {

XNurbsCurve::XNurbsCurve(XModel* model) : XNode(model) {}

bool XNurbsCurve::DescribeFields(XFields& f) {
    return XParametricCurve::DescribeFields(f) && f.Line("degree", m_degree) &&
           KnotLine(f, "knots", m_knots, "VRQ::XNurbsCurve::ReadChunk >> unexpected File-IO error whilst reading knots");
}

} // namespace VRQ
