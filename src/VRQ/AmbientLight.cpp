#include "AmbientLight.h"

namespace VRQ {

XAmbientLight::XAmbientLight(XModel* model) : XNode(model) {}

// Both forms carry the shade, the flag, then the radius.
bool XAmbientLight::DescribeFields(XFields& f) {
    return XLight::DescribeFields(f) && f.Line(Tab("ambient_shade"), m_ambientShade) &&
           f.Line(Tab("cast_soft_shadows"), m_castSoftShadows) && f.Line(Tab("shadow_radius"), m_shadowRadius);
}

} // namespace VRQ
