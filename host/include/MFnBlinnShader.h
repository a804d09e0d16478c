/*
 * Adds eccentricity and specular roll-off to the lambert function set, and narrows the kind of
 * node it attaches to from kLambert to kBlinn.
 */
#pragma once
#include "MFnLambertShader.h"

class MFnBlinnShader : public MFnLambertShader {
public:
    MFnBlinnShader() = default;
    explicit MFnBlinnShader(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kBlinn; }
    float eccentricity(MStatus* status = nullptr) const;
    float specularRollOff(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kBlinn; }
};
