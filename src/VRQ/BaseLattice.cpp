#include "BaseLattice.h"

namespace VRQ {

XBaseLattice::XBaseLattice(XModel* model) : XNode(model) {}

bool XBaseLattice::DescribeFields(XFields& f) {
    // Files before version 4 have an empty body in both forms.
    if (!XShape::DescribeFields(f)) return false;
    if (!f.Since(4)) return true;
    return f.Line("x_size", m_sizes.x) && f.Line("y_size", m_sizes.y) && f.Line("z_size", m_sizes.z);
}

} // namespace VRQ
