/*
 * Names the sphere's single value, the radius, found at index 0.
 */
#include "VolumeSphere.h"

namespace VRQ {

const char* const XVolumeSphere::kSource = "VolumeSphere";
const XVolumeSphere::Field XVolumeSphere::kFields[1] = {{"radius", 1}};

XVolumeSphere::XVolumeSphere(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
