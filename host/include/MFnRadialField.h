/*
 * Function set for kRadialField nodes: the inherited field readers plus one value, handed back as
 * a double.
 */
#pragma once
#include "MFnField.h"

class MFnRadialField : public MFnField {
public:
    MFnRadialField() = default;
    explicit MFnRadialField(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kRadialField; }
    double radialType(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kRadialField; }
};
