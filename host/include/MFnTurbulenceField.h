/*
 * Function set for kTurbulenceField nodes, which adds a single frequency number and a phase with
 * three components to the inherited field readers.
 */
#pragma once
#include "MFnField.h"
#include "MVector.h"

class MFnTurbulenceField : public MFnField {
public:
    MFnTurbulenceField() = default;
    explicit MFnTurbulenceField(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kTurbulenceField; }
    double frequency(MStatus* status = nullptr) const;
    MVector phase(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kTurbulenceField; }
};
