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
    // From the film aperture (inches) and focal length (mm): aspect = horizontal / vertical
    // aperture; each field of view = 2 atan(aperture * 25.4 / (2 focal length)), in radians.
    double aspectRatio(MStatus* status = nullptr) const;
    double horizontalFieldOfView(MStatus* status = nullptr) const;
    double verticalFieldOfView(MStatus* status = nullptr) const;

private:
    double fieldOfView(const char* aperture, MStatus* status) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kCamera; }
};
