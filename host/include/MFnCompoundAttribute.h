/*
 * Lists the children of a compound attribute: numChildren bounds the index given to child, whose
 * result can be attached to another attribute function set.
 */
#pragma once
#include "MFnAttribute.h"

class MFnCompoundAttribute : public MFnAttribute {
public:
    MFnCompoundAttribute() = default;
    explicit MFnCompoundAttribute(const MObject& attribute, MStatus* status = nullptr);
    unsigned int numChildren(MStatus* status = nullptr) const;
    MObject child(unsigned int index, MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kCompoundAttribute; }
};
