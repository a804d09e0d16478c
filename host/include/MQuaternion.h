#pragma once
// Rotation as a unit quaternion (x, y, z, w); identity is (0, 0, 0, 1).
#include "MMatrix.h"

class MQuaternion {
public:
    MQuaternion() = default;
    MQuaternion(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
    // From a rotation matrix (row-vector convention, rows 0..2 the rotated axes); the rows
    // are taken at unit length, so a scaled matrix gives its rotation.
    static MQuaternion fromMatrix(const MMatrix& m);
    MQuaternion& operator=(const MMatrix& m) { return *this = fromMatrix(m); }
    MMatrix asMatrix() const;
    MQuaternion& normalizeIt();
    MQuaternion conjugate() const { return {-x, -y, -z, w}; }
    // a * b rotates by a first, then by b, like the matrices.
    MQuaternion operator*(const MQuaternion& o) const;
    bool isEquivalent(const MQuaternion& o, double tolerance = 1e-10) const;
    double x = 0, y = 0, z = 0, w = 1;
    static const MQuaternion identity;
};
