#pragma once
#include "MFloatArray.h"
#include "MFnGeometryFilter.h"

class MFnWeightGeometryFilter : public MFnGeometryFilter {
public:
    MFnWeightGeometryFilter() = default;
    explicit MFnWeightGeometryFilter(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kWeightGeometryFilter; }
    // One weight per point of the component that the geometry has (a null component: every
    // point of the geometry): weightList[k] holds them by point number for the geometry on
    // outputGeometry[k]; a point it does not reach weighs 1.
    MStatus getWeights(const MDagPath& path, const MObject& component, MFloatArray& weights) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kWeightGeometryFilter; }
};
