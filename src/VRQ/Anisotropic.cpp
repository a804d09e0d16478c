#include "Anisotropic.h"

namespace VRQ {

XAnisotropic::XAnisotropic(XModel* model) : XNode(model) {}

bool XAnisotropic::DescribeFields(XFields& f) {
    return XSpecular::DescribeFields(f) && f.Line("tangentu", m_tangentU) && f.Line("tangentv", m_tangentV) &&
           f.Line("correlation_x", m_correlationX) && f.Line("correlation_y", m_correlationY) &&
           f.Line("roughness", m_roughness) && f.Line("rotate_angle", m_rotateAngle) &&
           f.Line("refractive_index", m_refractiveIndex) &&
           f.Line("anisotropic_reflectivity", m_anisotropicReflectivity);
}

void XAnisotropic::DoCopy(XBase* source) {
    if (XAnisotropic* a = NodeCast<XAnisotropic>(source)) {
        m_tangentU = a->m_tangentU;
        m_tangentV = a->m_tangentV;
        m_correlationX = a->m_correlationX;
        m_correlationY = a->m_correlationY;
        m_roughness = a->m_roughness;
        m_rotateAngle = a->m_rotateAngle;
        m_refractiveIndex = a->m_refractiveIndex;
        m_anisotropicReflectivity = a->m_anisotropicReflectivity;
    }
    XSpecular::DoCopy(source);
}

} // namespace VRQ
