/*
 * Function set for kVortexField nodes; beyond the inherited field readers it gives the axis as a
 * vector.
 */
#pragma once
#include "MFnField.h"
#include "MVector.h"

class MFnVortexField : public MFnField {
public:
    MFnVortexField() = default;
    explicit MFnVortexField(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kVortexField; }
    MVector axis(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kVortexField; }
};
