/*
 * Describes the spot light's fields in one fixed sequence after those of the extended light. The
 * text keys are indented so that door angles and decay regions appear beneath the flags they
 * belong to.
 */
#include "SpotLight.h"

namespace VRQ {

XSpotLight::XSpotLight(XModel* model) : XNode(model) {}

bool XSpotLight::DescribeFields(XFields& f) {
    // The door angles and decay regions sit one level deeper under their flags.
    auto inner = [](const XKey& key) { return key.Indent("\t\t"); };
    // The chain stops at the first line that fails. No line depends on a flag's value, so the
    // sequence is the same for every light.
    return XExtendedLight::DescribeFields(f) && f.Line(Tab("cone_angle"), m_coneAngle) &&
           f.Line(Tab("penumbra_angle"), m_penumbraAngle) && f.Line(Tab("drop_off"), m_dropOff) &&
           f.Line(Tab("barn_doors"), m_hasBarnDoors) &&
           f.Line(inner(Tab("left_barn_door_angle")), m_leftBarnDoorAngle) &&
           f.Line(inner(Tab("right_barn_door_angle")), m_rightBarnDoorAngle) &&
           f.Line(inner(Tab("top_barn_door_angle")), m_topBarnDoorAngle) &&
           f.Line(inner(Tab("bottom_barn_door_angle")), m_bottomBarnDoorAngle) &&
           f.Line(Tab("use_decay_regions"), m_useDecayRegions) &&
           f.Line(inner(Tab("decay_1")), m_decay[0].start, m_decay[0].end) &&
           f.Line(inner(Tab("decay_2")), m_decay[1].start, m_decay[1].end) &&
           f.Line(inner(Tab("decay_3")), m_decay[2].start, m_decay[2].end);
}

} // namespace VRQ
