#pragma once
// XCollisionSphere: type "collisionSphere", id 59, chunk keyword "COLLISION_SPHERE".
#include "CollisionObject.h"

namespace VRQ {

class XCollisionSphere : public XNode<XCollisionObject, 59> {
public:
    explicit XCollisionSphere(XModel* model);

    float GetRadius() const { return m_fields.radius; }
    void SetRadius(float v) { m_fields.radius = v; }

    bool DescribeFields(XFields& f) override;
    void DoCopy(XBase* source) override;

private:
    struct Fields {
        float radius = 1;
    } m_fields;
};

} // namespace VRQ
