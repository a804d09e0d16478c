/*
 * Function set for kUniformField nodes; beyond the inherited field readers it gives the direction
 * as a vector.
 */
#pragma once
#include "MFnField.h"
#include "MVector.h"

class MFnUniformField : public MFnField {
public:
    MFnUniformField() = default;
    explicit MFnUniformField(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kUniformField; }
    MVector direction(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kUniformField; }
};
