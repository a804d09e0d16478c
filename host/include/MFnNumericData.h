#pragma once
// Numeric unit types of numeric attributes, and the data object a numeric compound plug
// (a colour, a double3) gives as its value.
#include "MFnData.h"

class MFnNumericData : public MFnData {
public:
    enum Type {
        kInvalid = 0, kBoolean, kByte, kChar, kShort, k2Short, k3Short, kLong, k2Long, k3Long,
        kFloat, k2Float, k3Float, kDouble, k2Double, k3Double, kLast,
        kInt = kLong, k2Int = k2Long, k3Int = k3Long
    };
    MFnNumericData() = default;
    explicit MFnNumericData(const MObject& data, MStatus* status = nullptr) { vrqReport(status, setObject(data)); }
    MFn::Type type() const override { return MFn::kNumericData; }
    // The first three numbers; fails unless the data holds exactly three.
    MStatus getData(float& a, float& b, float& c) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kNumericData; }
};
