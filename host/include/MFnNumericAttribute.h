#pragma once
#include "MFnAttribute.h"
#include "MFnNumericData.h"

// Numeric attributes: single numbers and compounds of two or three numbers.
class MFnNumericAttribute : public MFnAttribute {
public:
    MFnNumericAttribute() = default;
    explicit MFnNumericAttribute(const MObject& attribute, MStatus* status = nullptr);
    MFnNumericData::Type unitType(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kNumericAttribute; }
};
