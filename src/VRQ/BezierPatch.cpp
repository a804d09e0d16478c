#include "BezierPatch.h"

namespace VRQ {

// A Bezier patch's text body carries no grid: it is always 4 x 4.
XBezierPatch::XBezierPatch(XModel* model) : XNode(model) {
    m_grid.numCvsU = 4;
    m_grid.numCvsV = 4;
}

} // namespace VRQ
