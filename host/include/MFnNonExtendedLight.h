/*
 * Adds shadow settings to the lights that have a decay; the area and directional light sets build
 * on it.
 */
#pragma once
#include "MFnNonAmbientLight.h"

// Lights with depth-map shadows: area, directional, point, spot and volume lights.
class MFnNonExtendedLight : public MFnNonAmbientLight {
public:
    MFnNonExtendedLight() = default;
    explicit MFnNonExtendedLight(const MObject& node, MStatus* status = nullptr);
    // Names the family this set was written for, not the kind of the attached light: attached to a
    // spot light, it still gives kNonExtendedLight.
    MFn::Type type() const override { return MFn::kNonExtendedLight; }
    bool useDepthMapShadows(MStatus* status = nullptr) const;
    bool castSoftShadows(MStatus* status = nullptr) const;
    float shadowRadius(MStatus* status = nullptr) const;
    short depthMapFilterSize(MStatus* status = nullptr) const;
    short depthMapResolution(MStatus* status = nullptr) const;
    float depthMapBias(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kNonExtendedLight; }
};
