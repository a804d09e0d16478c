/*
 * Adds no readers to the non-extended light set; what it changes is the kind asked for,
 * kPointLight.
 */
#pragma once
#include "MFnNonExtendedLight.h"

class MFnPointLight : public MFnNonExtendedLight {
public:
    MFnPointLight() = default;
    explicit MFnPointLight(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kPointLight; }

protected:
    MFn::Type requiredKind() const override { return MFn::kPointLight; }
};
