#pragma once
// XCollisionBox: type "collisionBox", id 53, chunk keyword "COLLISION_BOX".
#include "CollisionObject.h"

namespace VRQ {

class XCollisionBox : public XNode<XCollisionObject, 53> {
public:
    explicit XCollisionBox(XModel* model);

    float GetXSize() const { return m_fields.x_size; }
    void SetXSize(float v) { m_fields.x_size = v; }
    float GetYSize() const { return m_fields.y_size; }
    void SetYSize(float v) { m_fields.y_size = v; }
    float GetZSize() const { return m_fields.z_size; }
    void SetZSize(float v) { m_fields.z_size = v; }

    bool DescribeFields(XFields& f) override;
    void DoCopy(XBase* source) override;

private:
    struct Fields {
        float x_size = 1;
        float y_size = 1;
        float z_size = 1;
    } m_fields;
};

} // namespace VRQ
