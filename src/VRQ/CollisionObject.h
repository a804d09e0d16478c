#pragma once
// XCollisionObject: type "collisionObject", id 52.
#include "Shape.h"

namespace VRQ {

class XCollisionObject : public XNode<XShape, 52> {
public:
    explicit XCollisionObject(XModel* model);
};

} // namespace VRQ
