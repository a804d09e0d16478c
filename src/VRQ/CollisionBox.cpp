#include "CollisionBox.h"

namespace VRQ {

XCollisionBox::XCollisionBox(XModel* model) : XNode(model) {}

bool XCollisionBox::DescribeFields(XFields& f) {
    return XCollisionObject::DescribeFields(f) && f.Line("x_size", m_fields.x_size) && f.Line("y_size", m_fields.y_size) && f.Line("z_size", m_fields.z_size);
}

void XCollisionBox::DoCopy(XBase* source) {
    if (XCollisionBox* from = NodeCast<XCollisionBox>(source)) m_fields = from->m_fields;
    XCollisionObject::DoCopy(source);
}

} // namespace VRQ
