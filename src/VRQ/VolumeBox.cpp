/*
 * Names the three sizes, in the order the accessors index them: x, y, z.
 */
#include "VolumeBox.h"

namespace VRQ {

const char* const XVolumeBox::kSource = "VolumeBox";
const XVolumeBox::Field XVolumeBox::kFields[3] = {{"x_size", 1}, {"y_size", 1}, {"z_size", 1}};

XVolumeBox::XVolumeBox(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
