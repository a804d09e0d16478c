#pragma once
// XCollisionCone: type "collisionCone", id 55, chunk keyword "COLLISION_CONE".
#include "CollisionObject.h"

namespace VRQ {

class XCollisionCone : public XNode<XCollisionObject, 55> {
public:
    explicit XCollisionCone(XModel* model);

    float GetAngle() const { return m_fields.angle; }
    void SetAngle(float v) { m_fields.angle = v; }
    float GetCap() const { return m_fields.cap; }
    void SetCap(float v) { m_fields.cap = v; }

    bool DescribeFields(XFields& f) override;
    void DoCopy(XBase* source) override;

private:
    struct Fields {
        float angle = 0.785398f;
        float cap = 1;
    } m_fields;
};

} // namespace VRQ
