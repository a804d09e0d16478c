#pragma once
// Rotation orders as the host numbers them (1 xyz ... 6 zyx).
class MTransformationMatrix {
public:
    enum RotationOrder { kInvalid = 0, kXYZ, kYZX, kZXY, kXZY, kYXZ, kZYX, kLast };
};
