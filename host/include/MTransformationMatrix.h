#pragma once
// A transform's local transformation, as a matrix; rotation orders as the host numbers
// them (1 xyz ... 6 zyx, 0 for none of them).
#include "MMatrix.h"

class MTransformationMatrix {
public:
    enum RotationOrder { kInvalid = 0, kXYZ, kYZX, kZXY, kXZY, kYXZ, kZYX, kLast };

    MTransformationMatrix() = default;
    explicit MTransformationMatrix(const MMatrix& m) : matrix_(m) {}
    MMatrix asMatrix() const { return matrix_; }

private:
    MMatrix matrix_;
};
