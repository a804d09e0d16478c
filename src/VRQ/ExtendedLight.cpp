/*
 * Appends seven shadow and decay fields to those of XLight; the && chain fixes their order and
 * stops at the first that fails, leaving the later ones untouched.
 */
#include "ExtendedLight.h"

namespace VRQ {

XExtendedLight::XExtendedLight(XModel* model) : XNode(model) {}

bool XExtendedLight::DescribeFields(XFields& f) {
    return XLight::DescribeFields(f) && f.Line(Tab("use_depth_map_shadows"), m_useDepthMapShadows) &&
           f.Line(Tab("cast_soft_shadows"), m_castSoftShadows) && f.Line(Tab("shadow_radius"), m_shadowRadius) &&
           f.Line(Tab("decay_rate"), m_decayRate) && f.Line(Tab("depth_map_filter_size"), m_depthMapFilterSize) &&
           f.Line(Tab("depth_map_resolution"), m_depthMapResolution) && f.Line(Tab("depth_map_bias"), m_depthMapBias);
}

} // namespace VRQ
