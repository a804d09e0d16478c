/*
 * Holds a direction or offset as three doubles, starting at zero, with componentwise arithmetic
 * and exact comparison. Length is Euclidean: (3, 4, 0) gives 5.
 */
#pragma once
#include <cmath>

class MVector {
public:
    MVector() = default;
    MVector(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    double length() const { return std::sqrt(x * x + y * y + z * z); }
    MVector operator+(const MVector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    MVector operator-(const MVector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    MVector operator*(double s) const { return {x * s, y * s, z * s}; }
    bool operator==(const MVector& o) const { return x == o.x && y == o.y && z == o.z; }
    double x = 0, y = 0, z = 0;
};
