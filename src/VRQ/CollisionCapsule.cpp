#include "CollisionCapsule.h"

namespace VRQ {

XCollisionCapsule::XCollisionCapsule(XModel* model) : XNode(model) {}

} // namespace VRQ
