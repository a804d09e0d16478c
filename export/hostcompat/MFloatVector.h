#pragma once
// Stand-in for the host's float vector until host/include provides one; the host's own
// header comes first on the include path and replaces this file.
class MFloatVector {
public:
    MFloatVector() = default;
    MFloatVector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    float x = 0, y = 0, z = 0;
};
