#pragma once
// Numeric unit types of numeric attributes.
class MFnNumericData {
public:
    enum Type {
        kInvalid = 0, kBoolean, kByte, kChar, kShort, k2Short, k3Short, kLong, k2Long, k3Long,
        kFloat, k2Float, k3Float, kDouble, k2Double, k3Double, kLast,
        kInt = kLong, k2Int = k2Long, k3Int = k3Long
    };
};
