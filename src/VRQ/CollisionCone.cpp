#include "CollisionCone.h"

namespace VRQ {

XCollisionCone::XCollisionCone(XModel* model) : XNode(model) {}

bool XCollisionCone::DescribeFields(XFields& f) {
    return XCollisionObject::DescribeFields(f) && f.Line("angle", m_fields.angle) && f.Line("cap", m_fields.cap);
}

void XCollisionCone::DoCopy(XBase* source) {
    if (XCollisionCone* from = NodeCast<XCollisionCone>(source)) m_fields = from->m_fields;
    XCollisionObject::DoCopy(source);
}

} // namespace VRQ
