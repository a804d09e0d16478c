#include "VolumeCylinder.h"

namespace VRQ {

XVolumeCylinder::XVolumeCylinder(XModel* model) : XNode(model) {}

} // namespace VRQ
