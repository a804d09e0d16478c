#include "PhongE.h"

namespace VRQ {

XPhongE::XPhongE(XModel* model) : XNode(model) {}

bool XPhongE::DescribeFields(XFields& f) {
    return XSpecular::DescribeFields(f) && f.Line("highlight_size", m_highlightSize) &&
           f.Line("roughness", m_roughness);
}

void XPhongE::DoCopy(XBase* source) {
    if (XPhongE* phong = NodeCast<XPhongE>(source)) {
        m_highlightSize = phong->m_highlightSize;
        m_roughness = phong->m_roughness;
    }
    XSpecular::DoCopy(source);
}

} // namespace VRQ
