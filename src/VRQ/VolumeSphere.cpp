#include "VolumeSphere.h"

namespace VRQ {

XVolumeSphere::XVolumeSphere(XModel* model) : XNode(model) {}

} // namespace VRQ
