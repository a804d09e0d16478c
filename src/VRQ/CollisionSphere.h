#pragma once
// XCollisionSphere: type "collisionSphere", id 59, chunk keyword "COLLISION_SPHERE".
#include "CollisionObject.h"

namespace VRQ {

class XCollisionSphere : public XNode<XCollisionObject, 59> {
public:
    explicit XCollisionSphere(XModel* model);
};

} // namespace VRQ
