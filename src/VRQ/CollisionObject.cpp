#include "CollisionObject.h"

namespace VRQ {

XCollisionObject::XCollisionObject(XModel* model) : XNode(model) {}

} // namespace VRQ
