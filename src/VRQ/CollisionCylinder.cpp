#include "CollisionCylinder.h"

namespace VRQ {

XCollisionCylinder::XCollisionCylinder(XModel* model) : XNode(model) {}

bool XCollisionCylinder::DescribeFields(XFields& f) {
    return XCollisionObject::DescribeFields(f) && f.Line("radius", m_fields.radius) && f.Line("length", m_fields.length);
}

void XCollisionCylinder::DoCopy(XBase* source) {
    if (XCollisionCylinder* from = NodeCast<XCollisionCylinder>(source)) m_fields = from->m_fields;
    XCollisionObject::DoCopy(source);
}

} // namespace VRQ
