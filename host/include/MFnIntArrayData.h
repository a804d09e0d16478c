/*
 * Reads the int array in a data object, or makes a data object from an array.
 */
#pragma once
#include "MFnData.h"
#include "MIntArray.h"

class MFnIntArrayData : public MFnData {
public:
    MFnIntArrayData() = default;
    /* Attaching in a base constructor instead would apply the base's requiredKind, kData. */
    explicit MFnIntArrayData(const MObject& data, MStatus* status = nullptr) { vrqReport(status, setObject(data)); }
    MFn::Type type() const override { return MFn::kIntArrayData; }
    MIntArray array(MStatus* status = nullptr) const;
    MObject create(const MIntArray& a, MStatus* status = nullptr);

protected:
    MFn::Type requiredKind() const override { return MFn::kIntArrayData; }
};
