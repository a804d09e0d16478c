/*
 * Narrows the dependency-node function set to objects of kind kPhong and adds one reader, for the
 * specular exponent, to what it inherits.
 */
#pragma once
#include "MFnDependencyNode.h"

class MFnPhongShader : public MFnDependencyNode {
public:
    MFnPhongShader() = default;
    explicit MFnPhongShader(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kPhong; }
    // The specular exponent, cosinePower.
    float cosPower(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kPhong; }
};
