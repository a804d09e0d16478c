#pragma once
#include "MFnField.h"

class MFnAirField : public MFnField {
    VRQHOST_FIELD_KIND(MFnAirField, kAirField)
    MVector direction(MStatus* status = nullptr) const;
    double speed(MStatus* status = nullptr) const;
    double inheritVelocity(MStatus* status = nullptr) const;
    bool inheritRotation(MStatus* status = nullptr) const;
    bool componentOnly(MStatus* status = nullptr) const;
    double spread(MStatus* status = nullptr) const;
    bool enableSpread(MStatus* status = nullptr) const;
};
