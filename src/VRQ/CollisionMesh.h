#pragma once
// XCollisionMesh: an indexed triangle soup for physics (type "collisionMesh",
// id 57, chunk keyword "COLLISION_MESH").
#include "CollisionObject.h"
#include "Types.h"

namespace VRQ {

class XCollisionMesh : public XNode<XCollisionObject, 57> {
public:
    explicit XCollisionMesh(XModel* model);

    const XArray<uint32_t>& GetIndices() const { return m_indices; }
    void SetIndices(const XArray<uint32_t>& indices) { m_indices = indices; }
    const XArray<XVector3>& GetPoints() const { return m_points; }
    void SetPoints(const XArray<XVector3>& points) { m_points = points; }

    bool DescribeFields(XFields& f) override;

private:
    bool ReadText(XTextIn& in);
    XArray<uint32_t> m_indices;
    XArray<XVector3> m_points;
};

} // namespace VRQ
