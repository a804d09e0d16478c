#pragma once
#include "MFnField.h"

class MFnUniformField : public MFnField {
    VRQHOST_FIELD_KIND(MFnUniformField, kUniformField)
    MVector direction(MStatus* status = nullptr) const;
};
