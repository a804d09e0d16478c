#include "CollisionCapsule.h"

namespace VRQ {

XCollisionCapsule::XCollisionCapsule(XModel* model) : XNode(model) {}

bool XCollisionCapsule::DescribeFields(XFields& f) {
    return XCollisionObject::DescribeFields(f) && f.Line("radius", m_fields.radius) && f.Line("length", m_fields.length);
}

void XCollisionCapsule::DoCopy(XBase* source) {
    if (XCollisionCapsule* from = NodeCast<XCollisionCapsule>(source)) m_fields = from->m_fields;
    XCollisionObject::DoCopy(source);
}

} // namespace VRQ
