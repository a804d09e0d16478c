/*
 * Names the cone's two values; the angle's 0.785398 is about pi / 4.
 */
#include "VolumeCone.h"

namespace VRQ {

const char* const XVolumeCone::kSource = "VolumeCone";
const XVolumeCone::Field XVolumeCone::kFields[2] = {{"angle", 0.785398f}, {"cap", 1}};

XVolumeCone::XVolumeCone(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
