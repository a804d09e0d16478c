#include "VolumeBox.h"

namespace VRQ {

XVolumeBox::XVolumeBox(XModel* model) : XNode(model) {}

} // namespace VRQ
