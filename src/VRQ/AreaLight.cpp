/*
 * Constructs an area light, whose behaviour all comes from XExtendedLight.
 */
#include "AreaLight.h"

namespace VRQ {

XAreaLight::XAreaLight(XModel* model) : XNode(model) {}

} // namespace VRQ
