/*
 * Adds the joint orientation, as a quaternion, to the transform function set.
 */
#pragma once
#include "MFnTransform.h"

class MFnIkJoint : public MFnTransform {
public:
    MFnIkJoint() = default;
    explicit MFnIkJoint(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kJoint; }
    // The joint orientation (jointOrient, applied in xyz order).
    MStatus getOrientation(MQuaternion& q) const;
    // Takes the rotation in the same form as getOrientation returns it.
    MStatus setOrientation(const MQuaternion& q);

protected:
    MFn::Type requiredKind() const override { return MFn::kJoint; }
};
