#pragma once
// Function-curve evaluation: one curve's value at a time by its interpolation
// kind, its extension before the first and after the last key, and Euler
// angles turned into a quaternion. Single precision throughout; nothing is
// allocated.
#include "FCurveStream.h"
#include "Types.h"

namespace VRQ {

// Adds the curve's value at time onto out; false (out untouched) for an
// interpolation kind without a rule.
bool EvaluateFCurve(const XFCurve& curve, float& out, float time);
// The value at any time, the infinity kinds applied: constant and linear
// extensions store into out, everything else adds. False (out untouched) for
// an unknown infinity kind or a time that is not a number.
bool EvaluateWithInfinity(const XFCurve& curve, float time, float& out);
// Angles in radians; order 0 to 5 names xyz, xzy, yxz, yzx, zxy, zyx.
XQuaternion EulerToQuaternion(float x, float y, float z, int order);

} // namespace VRQ
