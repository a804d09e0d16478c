#pragma once
#include <MQuaternion.h>

namespace VRQ {

// Whether two orientations agree within 0.001, a quaternion and its negation being the
// same rotation.
bool SameRotation(const MQuaternion& recorded, const MQuaternion& current);

} // namespace VRQ
