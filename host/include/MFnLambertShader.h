#pragma once
#include "MFnDependencyNode.h"

// Attaches to lambert and every kind derived from it (plug-in shaders derived from it too).
class MFnLambertShader : public MFnDependencyNode {
public:
    MFnLambertShader() = default;
    explicit MFnLambertShader(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kLambert; }

protected:
    MFn::Type requiredKind() const override { return MFn::kLambert; }
};
