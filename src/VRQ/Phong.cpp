#include "Phong.h"

namespace VRQ {

XPhong::XPhong(XModel* model) : XNode(model) {}

bool XPhong::DescribeFields(XFields& f) {
    // An old binary body carries the shininess among the channels already.
    return XSpecular::DescribeFields(f) && ((f.IsBinary() && !f.Since(4)) || f.Line("shininess", m_shininess));
}

void XPhong::DoCopy(XBase* source) {
    if (XPhong* phong = NodeCast<XPhong>(source)) m_shininess = phong->m_shininess;
    XSpecular::DoCopy(source);
}

} // namespace VRQ
