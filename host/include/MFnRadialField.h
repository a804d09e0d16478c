#pragma once
#include "MFnField.h"

class MFnRadialField : public MFnField {
    VRQHOST_FIELD_KIND(MFnRadialField, kRadialField)
    double radialType(MStatus* status = nullptr) const;
};
