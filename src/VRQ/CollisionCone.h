/*
 * Names the slots of a two-float table, angle in 0 and cap in 1.
 */
#pragma once
// XCollisionCone: type "collisionCone", id 55, chunk keyword "COLLISION_CONE".
#include "CollisionObject.h"
#include "FloatTableNode.h"

namespace VRQ {

class XCollisionCone : public XFloatTableNode<XCollisionCone, XCollisionObject, 55, 2> {
public:
    explicit XCollisionCone(XModel* model);

    float GetAngle() const { return m_values[0]; }
    void SetAngle(float v) { m_values[0] = v; }
    float GetCap() const { return m_values[1]; }
    void SetCap(float v) { m_values[1] = v; }

    static const char* const kSource;
    // Entry 0 goes with GetAngle and entry 1 with GetCap, so reorder table and accessors together.
    static const Field kFields[2];
};

} // namespace VRQ
