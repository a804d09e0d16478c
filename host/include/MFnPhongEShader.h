/*
 * Adds highlight size and roughness to the lambert function set, and narrows the kind of node it
 * attaches to from kLambert to kPhongE.
 */
#pragma once
#include "MFnLambertShader.h"

class MFnPhongEShader : public MFnLambertShader {
public:
    MFnPhongEShader() = default;
    explicit MFnPhongEShader(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kPhongE; }
    float highlightSize(MStatus* status = nullptr) const;
    float roughness(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kPhongE; }
};
