/*
 * Defines the cone's key table: angle starts at 0.785398 and cap at 1.
 */
#include "CollisionCone.h"

namespace VRQ {

const char* const XCollisionCone::kSource = "CollisionCone";
const XCollisionCone::Field XCollisionCone::kFields[2] = {{"angle", 0.785398f}, {"cap", 1}};

XCollisionCone::XCollisionCone(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
