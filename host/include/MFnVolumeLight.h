/*
 * Extends the non-extended light set for kVolumeLight nodes. Plain numbers come back as floats,
 * while the two ramps come back as MRampAttribute objects through which their entries are reached.
 */
#pragma once
#include "MFnNonExtendedLight.h"
#include "MRampAttribute.h"

class MFnVolumeLight : public MFnNonExtendedLight {
public:
    MFnVolumeLight() = default;
    explicit MFnVolumeLight(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kVolumeLight; }
    float arc(MStatus* status = nullptr) const;
    float coneEndRadius(MStatus* status = nullptr) const;
    MRampAttribute colorRamp(MStatus* status = nullptr) const;
    MRampAttribute penumbraRamp(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kVolumeLight; }
};
