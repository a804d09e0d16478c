#pragma once
// XCollisionCapsule: type "collisionCapsule", id 54, chunk keyword "COLLISION_CAPSULE".
#include "CollisionObject.h"

namespace VRQ {

class XCollisionCapsule : public XNode<XCollisionObject, 54> {
public:
    explicit XCollisionCapsule(XModel* model);

    float GetRadius() const { return m_fields.radius; }
    void SetRadius(float v) { m_fields.radius = v; }
    float GetLength() const { return m_fields.length; }
    void SetLength(float v) { m_fields.length = v; }

    bool DescribeFields(XFields& f) override;
    void DoCopy(XBase* source) override;

private:
    struct Fields {
        float radius = 1;
        float length = 1;
    } m_fields;
};

} // namespace VRQ
