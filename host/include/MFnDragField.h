/*
 * Adds a direction and the useDirection flag to the strength, falloff and range settings of
 * MFnField, for drag field nodes.
 */
#pragma once
#include "MFnField.h"
#include "MVector.h"

class MFnDragField : public MFnField {
public:
    MFnDragField() = default;
    explicit MFnDragField(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kDragField; }
    MVector direction(MStatus* status = nullptr) const;
    bool useDirection(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kDragField; }
};
