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
    // Film aperture width over height.
    double aspectRatio(MStatus* status = nullptr) const;
    // Angles in radians from the film aperture (inches) and the focal length (mm).
    double horizontalFieldOfView(MStatus* status = nullptr) const;
    double verticalFieldOfView(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kCamera; }
};
