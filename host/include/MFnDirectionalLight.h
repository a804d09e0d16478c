/*
 * Adds the shadow angle to the decay and shadow queries of the light bases, for nodes of the
 * directional light kind.
 */
#pragma once
#include "MFnNonExtendedLight.h"

class MFnDirectionalLight : public MFnNonExtendedLight {
public:
    MFnDirectionalLight() = default;
    explicit MFnDirectionalLight(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kDirectionalLight; }
    float shadowAngle(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kDirectionalLight; }
};
