/*
 * Adds a minimum distance to the shared settings of MFnField, and narrows the attached kind to
 * Newton fields.
 */
#pragma once
#include "MFnField.h"

class MFnNewtonField : public MFnField {
public:
    MFnNewtonField() = default;
    explicit MFnNewtonField(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kNewtonField; }
    double minDistance(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kNewtonField; }
};
