#pragma once
#include "MFnGeometryFilter.h"

class MFnWeightGeometryFilter : public MFnGeometryFilter {
public:
    MFnWeightGeometryFilter() = default;
    explicit MFnWeightGeometryFilter(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kWeightGeometryFilter; }

protected:
    MFn::Type requiredKind() const override { return MFn::kWeightGeometryFilter; }
};
