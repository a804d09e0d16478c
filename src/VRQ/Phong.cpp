#include "Phong.h"

namespace VRQ {

XPhong::XPhong(XModel* model) : XNode(model) {}

bool XPhong::DescribeFields(XFields& f) {
    // An old binary body carries the shininess among the channels already.
    return XSpecular::DescribeFields(f) && ((f.IsBinary() && !f.Since(4)) || f.Line("shininess", m_shininess));
}

} // namespace VRQ
