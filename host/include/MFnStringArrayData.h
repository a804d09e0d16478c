/*
 * Carries a string array in and out of a data object: array() reads the one attached by the
 * constructor, and create() builds one from an array and returns it.
 */
#pragma once
#include "MFnData.h"
#include "MStringArray.h"

class MFnStringArrayData : public MFnData {
public:
    MFnStringArrayData() = default;
    explicit MFnStringArrayData(const MObject& data, MStatus* status = nullptr) { vrqReport(status, setObject(data)); }
    MFn::Type type() const override { return MFn::kStringArrayData; }
    MStringArray array(MStatus* status = nullptr) const;
    MObject create(const MStringArray& a, MStatus* status = nullptr);

protected:
    MFn::Type requiredKind() const override { return MFn::kStringArrayData; }
};
