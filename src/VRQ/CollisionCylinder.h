#pragma once
// XCollisionCylinder: type "collisionCylinder", id 56, chunk keyword "COLLISION_CYLINDER".
#include "CollisionPrimitive.h"

namespace VRQ {

class XCollisionCylinder : public XCollisionPrimitive<XCollisionCylinder, 56, 2> {
public:
    explicit XCollisionCylinder(XModel* model);

    float GetRadius() const { return m_values[0]; }
    void SetRadius(float v) { m_values[0] = v; }
    float GetLength() const { return m_values[1]; }
    void SetLength(float v) { m_values[1] = v; }

    static const char* const kSource;
    static const Field kFields[2];
};

} // namespace VRQ
