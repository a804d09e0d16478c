/*
 * Tells which MFnData type a typed attribute holds. type() is not overridden here, so it answers
 * as inherited.
 */
#pragma once
#include "MFnAttribute.h"
#include "MFnData.h"

class MFnTypedAttribute : public MFnAttribute {
public:
    MFnTypedAttribute() = default;
    explicit MFnTypedAttribute(const MObject& attribute, MStatus* status = nullptr);
    MFnData::Type attrType(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kTypedAttribute; }
};
