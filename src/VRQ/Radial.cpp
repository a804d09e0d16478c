#include "Radial.h"

namespace VRQ {

XRadial::XRadial(XModel* model) : XNode(model) {}

void XRadial::DoCopy(XBase* source) {
    if (XRadial* from = NodeCast<XRadial>(source)) {
        m_radialType = from->m_radialType;
    }
    XField::DoCopy(source);
}

bool XRadial::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("radial_type", m_radialType);
}

} // namespace VRQ
