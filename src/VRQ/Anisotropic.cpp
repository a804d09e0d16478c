/*
 * Describes the anisotropic fields after those of XSpecular, in file order; the first line that
 * fails stops the rest and makes the whole description fail.
 */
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

} // namespace VRQ
