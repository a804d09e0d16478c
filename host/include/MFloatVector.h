#pragma once
// Three floats; the exporter's scale factors travel in it.
class MFloatVector {
public:
    MFloatVector() = default;
    MFloatVector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    bool operator==(const MFloatVector& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const MFloatVector& o) const { return !(*this == o); }
    float x = 0, y = 0, z = 0;
};
