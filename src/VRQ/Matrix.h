#pragma once
// 4x4 matrix helpers, single precision.
#include "TextStream.h"
#include "Types.h"

namespace VRQ {

// Sixteen numbers in storage order; a failed number leaves the rest unchanged.
XTextIn& ReadMatrix(XTextIn& in, XMatrix& m);
// The nine elements outside row r and column c, in order.
void MatrixMinor(const XMatrix& m, int r, int c, float minor[9]);
float MatrixDeterminant(const XMatrix& m);
// The inverse, or result untouched when |determinant| is below 0.0005.
void InvertMatrix(XMatrix& result, const XMatrix& m);
// a * b: applies a first.
XMatrix MultiplyMatrix(const XMatrix& a, const XMatrix& b);

// The helpers below write a matrix distinct from their inputs.
// out = b * a (b applied first), the full product.
void MultiplyMatrix(XMatrix& out, const XMatrix& a, const XMatrix& b);
// out = b * a with the fourth column of both taken as (0, 0, 0, 1); the fourth
// column of out is left as it was.
void MultiplyAffineMatrix(XMatrix& out, const XMatrix& a, const XMatrix& b);
// The rotation of a unit quaternion.
void QuaternionToMatrix(const XQuaternion& q, XMatrix& out);
// m becomes scale(s) * m: the scale acts first.
void PreScaleMatrix(XMatrix& m, const XVector3& s);
// m becomes translate(t) * m: the translation acts first.
void PreTranslateMatrix(XMatrix& m, const XVector3& t);
// The inverse of a transform of any scale, computed in double precision;
// false (result untouched) only for a matrix that has no inverse.
bool InvertTransformMatrix(XMatrix& result, const XMatrix& m);

} // namespace VRQ
