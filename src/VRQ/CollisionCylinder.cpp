#include "CollisionCylinder.h"

namespace VRQ {

XCollisionCylinder::XCollisionCylinder(XModel* model) : XNode(model) {}

} // namespace VRQ
