#include "VolumeAxis.h"

namespace VRQ {

XVolumeAxis::XVolumeAxis(XModel* model) : XNode(model) {}

} // namespace VRQ
