#include "CollisionSphere.h"

namespace VRQ {

XCollisionSphere::XCollisionSphere(XModel* model) : XNode(model) {}

} // namespace VRQ
