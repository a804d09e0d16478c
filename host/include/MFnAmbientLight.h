/*
 * Reads an ambient light's own shading and soft-shadow settings, adding them to MFnLight; both
 * kind overrides answer kAmbientLight, and each getter takes an optional status.
 */
#pragma once
#include "MFnLight.h"

class MFnAmbientLight : public MFnLight {
public:
    MFnAmbientLight() = default;
    explicit MFnAmbientLight(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kAmbientLight; }
    float ambientShade(MStatus* status = nullptr) const;
    bool castSoftShadows(MStatus* status = nullptr) const;
    float shadowRadius(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kAmbientLight; }
};
