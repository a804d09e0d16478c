#include "ExtendedLight.h"

namespace VRQ {

XExtendedLight::XExtendedLight(XModel* model) : XNode(model) {}

} // namespace VRQ
