#pragma once
#include "MFnField.h"

class MFnDragField : public MFnField {
    VRQHOST_FIELD_KIND(MFnDragField, kDragField)
    MVector direction(MStatus* status = nullptr) const;
    bool useDirection(MStatus* status = nullptr) const;
};
