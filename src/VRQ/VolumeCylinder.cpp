/*
 * Names the cylinder's two values, radius before height, as the accessors index them.
 */
#include "VolumeCylinder.h"

namespace VRQ {

const char* const XVolumeCylinder::kSource = "VolumeCylinder";
const XVolumeCylinder::Field XVolumeCylinder::kFields[2] = {{"radius", 1}, {"height", 1}};

XVolumeCylinder::XVolumeCylinder(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
