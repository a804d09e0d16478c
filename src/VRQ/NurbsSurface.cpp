#include "NurbsSurface.h"

namespace VRQ {

namespace {

// Text integers stored in a byte keep their low byte.
bool LowByteLine(XFields& f, const XKey& key, uint8_t& value) {
    if (f.GetForm() != XFields::kTextRead) return f.Line(key, value);
    int32_t number = 0;
    if (!f.Line(key, number)) return false;
    value = static_cast<uint8_t>(number & 0xFF);
    return true;
}

} // namespace

XNurbsSurface::XNurbsSurface(XModel* model) : XNode(model) {}

bool XNurbsSurface::DescribeFields(XFields& f) {
    if (!XParametricSurface::DescribeFields(f)) return false;
    // Text carries the grid and forms here; binary has them in the surface body.
    if (f.IsText())
        return LowByteLine(f, "degree_u", m_degreeU) && LowByteLine(f, "degree_v", m_degreeV) &&
               f.Line("num_cvs_u", m_grid.numCvsU) && f.Line("num_cvs_v", m_grid.numCvsV) &&
               LowByteLine(f, "type_u", m_grid.typeU) && LowByteLine(f, "type_v", m_grid.typeV) &&
               KnotLine(f, "knots_u", m_knotsU) && KnotLine(f, "knots_v", m_knotsV);
    return f.Value(m_degreeU) && f.Value(m_degreeV) && KnotLine(f, "knots_u", m_knotsU) &&
           KnotLine(f, "knots_v", m_knotsV);
}

} // namespace VRQ
