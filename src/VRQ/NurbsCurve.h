#pragma once
// XNurbsCurve: type "nurbsCurve", id 34, chunk keyword "NURBS_CURVE": a curve
// with its degree and knot vector. Nothing checks the knots against the degree
// and the control points.
#include "ParametricCurve.h"

namespace VRQ {

class XNurbsCurve : public XNode<XParametricCurve, 34> {
public:
    explicit XNurbsCurve(XModel* model);

    uint16_t GetDegree() const { return m_degree; }
    void SetDegree(uint16_t degree) { m_degree = degree; }
    void GetKnots(XArray<float>& out) const { out = m_knots; }
    void SetKnots(const XArray<float>& knots) { m_knots = knots; }
    const XArray<float>& Knots() const { return m_knots; }

    bool DescribeFields(XFields& f) override;

private:
    uint16_t m_degree = 0;
    XArray<float> m_knots;
};

} // namespace VRQ
