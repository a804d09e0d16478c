#pragma once
// XCollisionBox: type "collisionBox", id 53, chunk keyword "COLLISION_BOX".
#include "CollisionObject.h"

namespace VRQ {

class XCollisionBox : public XNode<XCollisionObject, 53> {
public:
    explicit XCollisionBox(XModel* model);
};

} // namespace VRQ
