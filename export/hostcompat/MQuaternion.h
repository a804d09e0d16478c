#pragma once
// Stand-in for the host's quaternion until host/include provides one; the host's own
// header comes first on the include path and replaces this file.
class MQuaternion {
public:
    MQuaternion() = default;
    MQuaternion(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
    double x = 0, y = 0, z = 0, w = 1;
};
