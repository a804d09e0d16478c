#pragma once
#include "MFnField.h"

class MFnVortexField : public MFnField {
    VRQHOST_FIELD_KIND(MFnVortexField, kVortexField)
    MVector axis(MStatus* status = nullptr) const;
};
