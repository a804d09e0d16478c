/*
 * Defines the capsule's key table, radius before length, both starting at 1.
 */
#include "CollisionCapsule.h"

namespace VRQ {

const char* const XCollisionCapsule::kSource = "CollisionCapsule";
const XCollisionCapsule::Field XCollisionCapsule::kFields[2] = {{"radius", 1}, {"length", 1}};

XCollisionCapsule::XCollisionCapsule(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
