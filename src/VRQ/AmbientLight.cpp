#include "AmbientLight.h"

namespace VRQ {

XAmbientLight::XAmbientLight(XModel* model) : XNode(model) {}

} // namespace VRQ
