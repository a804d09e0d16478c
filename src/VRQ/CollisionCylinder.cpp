/*
 * Defines the cylinder's key table, radius before length, both starting at 1.
 */
#include "CollisionCylinder.h"

namespace VRQ {

const char* const XCollisionCylinder::kSource = "CollisionCylinder";
const XCollisionCylinder::Field XCollisionCylinder::kFields[2] = {{"radius", 1}, {"length", 1}};

XCollisionCylinder::XCollisionCylinder(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
