/*
 * Names the slots of a three-float table, x, y and z in slots 0 to 2, the order kFields lists
 * them.
 */
#pragma once
// XCollisionBox: type "collisionBox", id 53, chunk keyword "COLLISION_BOX".
#include "CollisionObject.h"
#include "FloatTableNode.h"

namespace VRQ {

class XCollisionBox : public XFloatTableNode<XCollisionBox, XCollisionObject, 53, 3> {
public:
    explicit XCollisionBox(XModel* model);

    float GetXSize() const { return m_values[0]; }
    void SetXSize(float v) { m_values[0] = v; }
    float GetYSize() const { return m_values[1]; }
    void SetYSize(float v) { m_values[1] = v; }
    float GetZSize() const { return m_values[2]; }
    void SetZSize(float v) { m_values[2] = v; }

    static const char* const kSource;
    // Order and length must stay in step with the accessors' indexes and the class's last template
    // argument.
    static const Field kFields[3];
};

} // namespace VRQ
