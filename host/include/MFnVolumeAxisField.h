#pragma once
#include "MFnField.h"

class MFnVolumeAxisField : public MFnField {
    VRQHOST_FIELD_KIND(MFnVolumeAxisField, kVolumeAxisField)
    MVector direction(MStatus* status = nullptr) const;
    double directionalSpeed(MStatus* status = nullptr) const;
    bool invertAttenuation(MStatus* status = nullptr) const;
    double speedAlongAxis(MStatus* status = nullptr) const;
    double speedAroundAxis(MStatus* status = nullptr) const;
    double speedAwayFromAxis(MStatus* status = nullptr) const;
    double speedAwayFromCenter(MStatus* status = nullptr) const;
    double turbulence(MStatus* status = nullptr) const;
    double turbulenceSpeed(MStatus* status = nullptr) const;
    MVector turbulenceFrequency(MStatus* status = nullptr) const;
    MVector turbulenceOffset(MStatus* status = nullptr) const;
    double detailTurbulence(MStatus* status = nullptr) const;
};
