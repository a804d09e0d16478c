#pragma once
#include "MFnDagNode.h"

class MFnCamera : public MFnDagNode {
public:
    MFnCamera() = default;
    explicit MFnCamera(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kCamera; }
    bool isOrtho(MStatus* status = nullptr) const;
    double nearClippingPlane(MStatus* status = nullptr) const;
    double farClippingPlane(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kCamera; }
};
