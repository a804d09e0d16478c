/*
 * Adds a direction vector to the shared settings of MFnField, and narrows the attached kind to
 * gravity fields.
 */
#pragma once
#include "MFnField.h"
#include "MVector.h"

class MFnGravityField : public MFnField {
public:
    MFnGravityField() = default;
    explicit MFnGravityField(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kGravityField; }
    MVector direction(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kGravityField; }
};
