/*
 * Reads the settings particular to an air field from a node, on top of what MFnField offers; each
 * getter can report failure through its optional status.
 */
#pragma once
#include "MFnField.h"
#include "MVector.h"

class MFnAirField : public MFnField {
public:
    MFnAirField() = default;
    explicit MFnAirField(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kAirField; }
    MVector direction(MStatus* status = nullptr) const;
    double speed(MStatus* status = nullptr) const;
    double inheritVelocity(MStatus* status = nullptr) const;
    bool inheritRotation(MStatus* status = nullptr) const;
    bool componentOnly(MStatus* status = nullptr) const;
    double spread(MStatus* status = nullptr) const;
    bool enableSpread(MStatus* status = nullptr) const;

protected:
    /* Names the same kind as type(), but as a protected hook for the base classes. */
    MFn::Type requiredKind() const override { return MFn::kAirField; }
};
