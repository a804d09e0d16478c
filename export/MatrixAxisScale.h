#pragma once
// The scale a matrix carries on each axis: the lengths of its three axis rows. Used by
// the transform writers and by the per-axis export scale of geometry.
#include <array>
#include <cmath>

#include <MMatrix.h>

namespace VRQ {

using AxisScale = std::array<double, 3>;

// For rows 0, 1 and 2 the length of the first three elements; column 3 and row 3 are
// ignored.
inline AxisScale MatrixAxisScale(const MMatrix& m) {
    AxisScale scale{};
    for (unsigned r = 0; r < 3; ++r) scale[r] = std::sqrt(m(r, 0) * m(r, 0) + m(r, 1) * m(r, 1) + m(r, 2) * m(r, 2));
    return scale;
}

} // namespace VRQ
