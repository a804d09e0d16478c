#pragma once
// XCollisionMesh: type "collisionMesh", id 57, chunk keyword "COLLISION_MESH".
#include "CollisionObject.h"

namespace VRQ {

class XCollisionMesh : public XNode<XCollisionObject, 57> {
public:
    explicit XCollisionMesh(XModel* model);
};

} // namespace VRQ
