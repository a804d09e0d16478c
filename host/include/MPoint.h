/*
 * Holds a position with a weight w that starts at 1, while MVector carries the offsets between
 * positions. Adding a vector keeps w; subtracting two points ignores it.
 */
#pragma once
#include "MVector.h"

class MMatrix;

class MPoint {
public:
    MPoint() = default;
    MPoint(double x_, double y_, double z_, double w_ = 1.0) : x(x_), y(y_), z(z_), w(w_) {}
    MPoint operator+(const MVector& v) const { return {x + v.x, y + v.y, z + v.z, w}; }
    MVector operator-(const MPoint& o) const { return {x - o.x, y - o.y, z - o.z}; }
    // Exact on all four numbers, with no tolerance.
    bool operator==(const MPoint& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    // Row-vector convention: the point is multiplied from the left.
    MPoint operator*(const MMatrix& m) const;
    double distanceTo(const MPoint& o) const { return (*this - o).length(); }
    double x = 0, y = 0, z = 0, w = 1;
};
