#include "SpotLight.h"

namespace VRQ {

XSpotLight::XSpotLight(XModel* model) : XNode(model) {}

} // namespace VRQ
