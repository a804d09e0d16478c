#pragma once
#include "MFnField.h"

class MFnTurbulenceField : public MFnField {
    VRQHOST_FIELD_KIND(MFnTurbulenceField, kTurbulenceField)
    double frequency(MStatus* status = nullptr) const;
};
