#pragma once
// XCollisionCapsule: type "collisionCapsule", id 54, chunk keyword "COLLISION_CAPSULE".
#include "CollisionObject.h"

namespace VRQ {

class XCollisionCapsule : public XNode<XCollisionObject, 54> {
public:
    explicit XCollisionCapsule(XModel* model);
};

} // namespace VRQ
