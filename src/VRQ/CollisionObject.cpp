#include "CollisionObject.h"

namespace VRQ {

XCollisionObject::XCollisionObject(XModel* model) : XNode(model) {}

bool XCollisionObject::DescribeFields(XFields& f) {
    if (!XShape::DescribeFields(f)) return false;
    if (f.IsText()) return true;
    return f.Value(m_gravityScale) && f.Value(m_mass);
}

void XCollisionObject::DoCopy(XBase* source) {
    if (XCollisionObject* from = NodeCast<XCollisionObject>(source)) {
        m_mass = from->m_mass;
        m_gravityScale = from->m_gravityScale;
    }
    XShape::DoCopy(source);
}

} // namespace VRQ
