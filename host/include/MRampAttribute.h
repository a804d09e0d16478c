#pragma once
// A ramp held in an array plug: each element a position, a value (a colour, or one
// number for a curve ramp) and an interpolation code.
#include "MColorArray.h"
#include "MFloatArray.h"
#include "MIntArray.h"
#include "MPlug.h"
#include "MStatus.h"

class MRampAttribute {
public:
    enum MInterpolation { kNone = 0, kLinear = 1, kSmooth = 2, kSpline = 3 };
    MRampAttribute() = default;
    explicit MRampAttribute(const MPlug& plug, MStatus* status = nullptr);
    bool isColorRamp(MStatus* status = nullptr) const;
    bool isCurveRamp(MStatus* status = nullptr) const;
    unsigned int getNumEntries(MStatus* status = nullptr) const;
    // Entries in the plug's physical order; indices are the elements' logical indices.
    void getEntries(MIntArray& indexes, MFloatArray& positions, MColorArray& colors, MIntArray& interps,
                    MStatus* status = nullptr) const;
    void getEntries(MIntArray& indexes, MFloatArray& positions, MFloatArray& values, MIntArray& interps,
                    MStatus* status = nullptr) const;

private:
    MStatus check(bool wantColour) const;
    bool valueIsColour() const;
    MPlug plug_;
};
