/*
 * Carries a single string in and out of a data object, the counterpart of the string array set.
 */
#pragma once
#include "MFnData.h"
#include "MString.h"

class MFnStringData : public MFnData {
public:
    MFnStringData() = default;
    /* The result of setObject is reported through status alone. */
    explicit MFnStringData(const MObject& data, MStatus* status = nullptr) { vrqReport(status, setObject(data)); }
    MFn::Type type() const override { return MFn::kStringData; }
    MString string(MStatus* status = nullptr) const;
    MObject create(const MString& s, MStatus* status = nullptr);

protected:
    MFn::Type requiredKind() const override { return MFn::kStringData; }
};
