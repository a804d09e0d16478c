#include "BaseLattice.h"

namespace VRQ {

XBaseLattice::XBaseLattice(XModel* model) : XNode(model) {}

bool XBaseLattice::DescribeFields(XFields& f) {
    // Files before version 4 have an empty body in both forms.
    if (!XShape::DescribeFields(f)) return false;
    if (!f.Since(4)) return true;
    return f.Line("x_size", m_sizes.x) && f.Line("y_size", m_sizes.y) && f.Line("z_size", m_sizes.z);
}

void XBaseLattice::DoCopy(XBase* source) {
    // A copy takes the source's box; it would otherwise fall back to the unit box.
    if (XBaseLattice* from = NodeCast<XBaseLattice>(source)) m_sizes = from->m_sizes;
    XShape::DoCopy(source);
}

} // namespace VRQ
