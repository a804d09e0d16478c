/*
 * Reads the channels that only a volume axis field has, on top of the inherited field ones. All of
 * these readers are const and report through an optional status, so they can be called in any
 * order.
 */
#pragma once
#include "MFnField.h"
#include "MVector.h"

class MFnVolumeAxisField : public MFnField {
public:
    MFnVolumeAxisField() = default;
    explicit MFnVolumeAxisField(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kVolumeAxisField; }
    MVector direction(MStatus* status = nullptr) const;
    double directionalSpeed(MStatus* status = nullptr) const;
    bool invertAttenuation(MStatus* status = nullptr) const;
    double speedAlongAxis(MStatus* status = nullptr) const;
    double speedAroundAxis(MStatus* status = nullptr) const;
    double speedAwayFromAxis(MStatus* status = nullptr) const;
    double speedAwayFromCenter(MStatus* status = nullptr) const;
    /* Frequency and offset have a component per axis, while the turbulence amount, its speed and
       its detail below are single numbers. */
    MVector turbulenceFrequency(MStatus* status = nullptr) const;
    MVector turbulenceOffset(MStatus* status = nullptr) const;
    double turbulence(MStatus* status = nullptr) const;
    double turbulenceSpeed(MStatus* status = nullptr) const;
    double detailTurbulence(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kVolumeAxisField; }
};
