#pragma once
// XNurbsSurface: type "nurbsSurface", id 39, chunk keyword "NURBS_SURFACE": a
// surface with a degree and a knot vector in each direction. Nothing checks the
// knots against the degrees and the grid.
#include "ParametricSurface.h"

namespace VRQ {

class XNurbsSurface : public XNode<XParametricSurface, 39> {
public:
    explicit XNurbsSurface(XModel* model);

    uint8_t GetDegreeU() const { return m_degreeU; }
    void SetDegreeU(uint8_t degree) { m_degreeU = degree; }
    uint8_t GetDegreeV() const { return m_degreeV; }
    void SetDegreeV(uint8_t degree) { m_degreeV = degree; }
    void GetKnotsU(XArray<float>& out) const { out = m_knotsU; }
    void SetKnotsU(const XArray<float>& knots) { m_knotsU = knots; }
    void GetKnotsV(XArray<float>& out) const { out = m_knotsV; }
    void SetKnotsV(const XArray<float>& knots) { m_knotsV = knots; }

    bool DescribeFields(XFields& f) override;

private:
    XArray<float> m_knotsU;
    XArray<float> m_knotsV;
    uint8_t m_degreeU = 0;
    uint8_t m_degreeV = 0;
};

} // namespace VRQ
