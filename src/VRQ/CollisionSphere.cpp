/*
 * Defines the one-row field table that names the sphere's single float, radius.
 */
#include "CollisionSphere.h"

namespace VRQ {

const char* const XCollisionSphere::kSource = "CollisionSphere";
const XCollisionSphere::Field XCollisionSphere::kFields[1] = {{"radius", 1}};

XCollisionSphere::XCollisionSphere(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
