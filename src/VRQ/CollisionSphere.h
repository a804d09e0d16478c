/*
 * A collision object whose one value of its own is a radius, held in slot 0 of the float table it
 * inherits; the setter stores what it is given.
 */
#pragma once
// XCollisionSphere: type "collisionSphere", id 59, chunk keyword "COLLISION_SPHERE".
#include "CollisionObject.h"
#include "FloatTableNode.h"

namespace VRQ {

class XCollisionSphere : public XFloatTableNode<XCollisionSphere, XCollisionObject, 59, 1> {
public:
    explicit XCollisionSphere(XModel* model);

    float GetRadius() const { return m_values[0]; }
    void SetRadius(float v) { m_values[0] = v; }

    static const char* const kSource;
    static const Field kFields[1];
};

} // namespace VRQ
