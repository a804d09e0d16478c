#pragma once
#include "MFnField.h"

class MFnGravityField : public MFnField {
    VRQHOST_FIELD_KIND(MFnGravityField, kGravityField)
    MVector direction(MStatus* status = nullptr) const;
};
