#include "CollisionCone.h"

namespace VRQ {

XCollisionCone::XCollisionCone(XModel* model) : XNode(model) {}

} // namespace VRQ
