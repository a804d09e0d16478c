/*
 * Lists the axis field's own values after those of the shared field part, through one call that
 * serves whatever form the XFields object stands for.
 */
#include "VolumeAxis.h"

namespace VRQ {

XVolumeAxis::XVolumeAxis(XModel* model) : XNode(model) {}

bool XVolumeAxis::DescribeFields(XFields& f) {
    // The && chain fixes the order of the lines and stops at the first one that fails, leaving
    // later members undescribed.
    return XField::DescribeFields(f) &&
           f.Line("direction", m_direction) &&
           f.Line("directional_speed", m_directionalSpeed) &&
           f.Line("invert_attenuation", m_invertAttenuation) &&
           f.Line("speed_along_axis", m_speedAlongAxis) &&
           f.Line("speed_around_axis", m_speedAroundAxis) &&
           f.Line("speed_away_from_axis", m_speedAwayFromAxis) &&
           f.Line("speed_away_from_center", m_speedAwayFromCenter) &&
           f.Line("turbulence", m_turbulence) &&
           f.Line("turbulence_speed", m_turbulenceSpeed) &&
           f.Line("turbulence_frequency", m_turbulenceFrequency) &&
           f.Line("turbulence_offset", m_turbulenceOffset) &&
           f.Line("detail_turbulence", m_detailTurbulence);
}

} // namespace VRQ
