/*
 * Reads the double array in a data object, or makes a data object from an array with create.
 */
#pragma once
#include "MDoubleArray.h"
#include "MFnData.h"

class MFnDoubleArrayData : public MFnData {
public:
    MFnDoubleArrayData() = default;
    /* Virtual calls made in this body already resolve to this class, so requiredKind gives
       kDoubleArrayData. */
    explicit MFnDoubleArrayData(const MObject& data, MStatus* status = nullptr) { vrqReport(status, setObject(data)); }
    MFn::Type type() const override { return MFn::kDoubleArrayData; }
    MDoubleArray array(MStatus* status = nullptr) const;
    MObject create(const MDoubleArray& a, MStatus* status = nullptr);

protected:
    MFn::Type requiredKind() const override { return MFn::kDoubleArrayData; }
};
