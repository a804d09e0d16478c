/*
 * Defines the box's key table; each of the three sides starts at 1.
 */
#include "CollisionBox.h"

namespace VRQ {

const char* const XCollisionBox::kSource = "CollisionBox";
const XCollisionBox::Field XCollisionBox::kFields[3] = {{"x_size", 1}, {"y_size", 1}, {"z_size", 1}};

XCollisionBox::XCollisionBox(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
