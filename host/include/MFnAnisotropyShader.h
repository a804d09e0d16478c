/*
 * Reads the highlight settings of an anisotropic shader node, from tangent directions to
 * refractive index. Attach a node first, through the constructor or the inherited setObject; each
 * getter then reports through its optional status.
 */
#pragma once
#include "MColor.h"
#include "MFnLambertShader.h"

class MFnAnisotropyShader : public MFnLambertShader {
public:
    MFnAnisotropyShader() = default;
    explicit MFnAnisotropyShader(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kAnisotropic; }
    // The tangent directions in camera space, as colours with alpha 1.
    MColor tangentUCamera(MStatus* status = nullptr) const;
    MColor tangentVCamera(MStatus* status = nullptr) const;
    // spreadX, spreadY, roughness, angle and fresnelRefractiveIndex.
    float correlationX(MStatus* status = nullptr) const;
    float correlationY(MStatus* status = nullptr) const;
    float roughness(MStatus* status = nullptr) const;
    float rotateAngle(MStatus* status = nullptr) const;
    float refractiveIndex(MStatus* status = nullptr) const;
    bool anisotropicReflectivity(MStatus* status = nullptr) const;

protected:
    // Narrower than the kLambert asked for by the base, so a plain lambert node does not meet it.
    MFn::Type requiredKind() const override { return MFn::kAnisotropic; }
};
