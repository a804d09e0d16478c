#pragma once
// XCollisionCone: type "collisionCone", id 55, chunk keyword "COLLISION_CONE".
#include "CollisionObject.h"

namespace VRQ {

class XCollisionCone : public XNode<XCollisionObject, 55> {
public:
    explicit XCollisionCone(XModel* model);
};

} // namespace VRQ
