#pragma once
// XCollisionCylinder: type "collisionCylinder", id 56, chunk keyword "COLLISION_CYLINDER".
#include "CollisionObject.h"

namespace VRQ {

class XCollisionCylinder : public XNode<XCollisionObject, 56> {
public:
    explicit XCollisionCylinder(XModel* model);
};

} // namespace VRQ
