#pragma once
#include "MFnField.h"

class MFnNewtonField : public MFnField {
    VRQHOST_FIELD_KIND(MFnNewtonField, kNewtonField)
    double minDistance(MStatus* status = nullptr) const;
};
