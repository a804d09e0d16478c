#include "SphereMap.h"

namespace VRQ {

XSphereMap::XSphereMap(XModel* model) : XNode(model) {}

} // namespace VRQ
