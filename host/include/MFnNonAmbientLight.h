#pragma once
#include "MFnLight.h"

// Lights with a decay: every kind but the ambient one.
class MFnNonAmbientLight : public MFnLight {
public:
    MFnNonAmbientLight() = default;
    explicit MFnNonAmbientLight(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kNonAmbientLight; }
    short decayRate(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kNonAmbientLight; }
};
