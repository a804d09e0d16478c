/*
 * Adds gravity scale, then mass, outside text; text returns success early so derived kinds can add
 * their keys.
 */
#include "CollisionObject.h"

namespace VRQ {

XCollisionObject::XCollisionObject(XModel* model) : XNode(model) {}

bool XCollisionObject::DescribeFields(XFields& f) {
    if (!XShape::DescribeFields(f)) return false;
    if (f.IsText()) return true;
    return f.Value(m_gravityScale) && f.Value(m_mass);
}

} // namespace VRQ
