/*
 * Names the slots of a two-float table, radius in 0 and length in 1.
 */
#pragma once
// XCollisionCylinder: type "collisionCylinder", id 56, chunk keyword "COLLISION_CYLINDER".
#include "CollisionObject.h"
#include "FloatTableNode.h"

namespace VRQ {

class XCollisionCylinder : public XFloatTableNode<XCollisionCylinder, XCollisionObject, 56, 2> {
public:
    explicit XCollisionCylinder(XModel* model);

    float GetRadius() const { return m_values[0]; }
    void SetRadius(float v) { m_values[0] = v; }
    float GetLength() const { return m_values[1]; }
    void SetLength(float v) { m_values[1] = v; }

    static const char* const kSource;
    // Entry 0 goes with GetRadius and entry 1 with GetLength, so reorder table and accessors
    // together.
    static const Field kFields[2];
};

} // namespace VRQ
