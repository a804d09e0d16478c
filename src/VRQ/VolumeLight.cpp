#include "VolumeLight.h"

namespace VRQ {

XVolumeLight::XVolumeLight(XModel* model) : XNode(model) {}

} // namespace VRQ
