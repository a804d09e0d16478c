/*
 * Reads the matrix in a data object, or makes a data object from a matrix.
 */
#pragma once
#include "MFnData.h"
#include "MMatrix.h"

class MFnMatrixData : public MFnData {
public:
    MFnMatrixData() = default;
    explicit MFnMatrixData(const MObject& data, MStatus* status = nullptr) { vrqReport(status, setObject(data)); }
    MFn::Type type() const override { return MFn::kMatrixData; }
    /* Returns a reference, unlike the array getters of the sibling sets, so copy the matrix to
       keep it. */
    const MMatrix& matrix(MStatus* status = nullptr) const;
    MObject create(const MMatrix& m, MStatus* status = nullptr);

protected:
    MFn::Type requiredKind() const override { return MFn::kMatrixData; }
};
