/*
 * Names the slots of a two-float table, radius in 0 and length in 1.
 */
#pragma once
// XCollisionCapsule: type "collisionCapsule", id 54, chunk keyword "COLLISION_CAPSULE".
#include "CollisionObject.h"
#include "FloatTableNode.h"

namespace VRQ {

class XCollisionCapsule : public XFloatTableNode<XCollisionCapsule, XCollisionObject, 54, 2> {
public:
    explicit XCollisionCapsule(XModel* model);

    float GetRadius() const { return m_values[0]; }
    void SetRadius(float v) { m_values[0] = v; }
    float GetLength() const { return m_values[1]; }
    void SetLength(float v) { m_values[1] = v; }

    static const char* const kSource;
    // Same order as the accessors' indexes; the size equals the class's last template argument, 2.
    static const Field kFields[2];
};

} // namespace VRQ
