#include "CollisionSphere.h"

namespace VRQ {

XCollisionSphere::XCollisionSphere(XModel* model) : XNode(model) {}

bool XCollisionSphere::DescribeFields(XFields& f) {
    return XCollisionObject::DescribeFields(f) && f.Line("radius", m_fields.radius);
}

void XCollisionSphere::DoCopy(XBase* source) {
    if (XCollisionSphere* from = NodeCast<XCollisionSphere>(source)) m_fields = from->m_fields;
    XCollisionObject::DoCopy(source);
}

} // namespace VRQ
