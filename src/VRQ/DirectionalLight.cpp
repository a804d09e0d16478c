#include "DirectionalLight.h"

namespace VRQ {

XDirectionalLight::XDirectionalLight(XModel* model) : XNode(model) {}

} // namespace VRQ
