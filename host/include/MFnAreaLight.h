/*
 * Narrows the light function sets to area lights and adds no queries: decay, shadow and colour
 * getters are inherited.
 */
#pragma once
#include "MFnNonExtendedLight.h"

class MFnAreaLight : public MFnNonExtendedLight {
public:
    MFnAreaLight() = default;
    explicit MFnAreaLight(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kAreaLight; }

protected:
    MFn::Type requiredKind() const override { return MFn::kAreaLight; }
};
