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

} // namespace VRQ
