#pragma once
// An animation curve's keys, tangents and infinity (see the interpolation rule in
// host/README.md).
#include "MFnDependencyNode.h"
#include "MTime.h"

class MFnAnimCurve : public MFnDependencyNode {
public:
    enum AnimCurveType {
        kAnimCurveTA = 0, kAnimCurveTL, kAnimCurveTT, kAnimCurveTU,
        kAnimCurveUA, kAnimCurveUL, kAnimCurveUT, kAnimCurveUU, kAnimCurveUnknown
    };
    enum InfinityType { kConstant = 0, kLinear = 1, kCycle = 3, kCycleRelative = 4, kOscillate = 5 };

    MFnAnimCurve() = default;
    explicit MFnAnimCurve(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kAnimCurve; }

    AnimCurveType animCurveType(MStatus* status = nullptr) const;
    unsigned int numKeys(MStatus* status = nullptr) const;
    // Key times in the UI unit; values in held units (radians, cm, seconds).
    MTime time(unsigned int index, MStatus* status = nullptr) const;
    double value(unsigned int index, MStatus* status = nullptr) const;
    double evaluate(const MTime& at, MStatus* status = nullptr) const;
    MStatus evaluate(const MTime& at, double& value) const;
    MStatus evaluate(const MTime& at, MTime& value) const;
    InfinityType preInfinityType(MStatus* status = nullptr) const;
    InfinityType postInfinityType(MStatus* status = nullptr) const;
    MStatus setPreInfinityType(InfinityType t);
    MStatus setPostInfinityType(InfinityType t);
    // Tangent as (x, y): x is a third of the neighbouring segment in seconds, y = x * slope.
    MStatus getTangent(unsigned int index, float& x, float& y, bool inTangent) const;
    MStatus addKey(const MTime& at, double value);

protected:
    MFn::Type requiredKind() const override { return MFn::kAnimCurve; }
};
