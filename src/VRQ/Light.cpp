#include "Light.h"

namespace VRQ {

XLight::XLight(XModel* model) : XNode(model) {}

} // namespace VRQ
