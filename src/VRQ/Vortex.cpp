#include "Vortex.h"

namespace VRQ {

XVortex::XVortex(XModel* model) : XNode(model) {}

void XVortex::DoCopy(XBase* source) {
    if (XVortex* from = NodeCast<XVortex>(source)) {
        m_axis = from->m_axis;
    }
    XField::DoCopy(source);
}

bool XVortex::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("axis", m_axis);
}

} // namespace VRQ
