#pragma once
// An IK handle: its chain runs from the joint feeding startJoint to the effector feeding
// endEffector; its solver feeds ikSolver. The stand-in never solves a chain.
#include "MDagPath.h"
#include "MFnTransform.h"

class MFnIkHandle : public MFnTransform {
public:
    enum Stickiness { kStickyOff = 0, kStickyOn = 1, kSuperSticky = 2 };

    MFnIkHandle() = default;
    explicit MFnIkHandle(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kIkHandle; }

    MStatus getStartJoint(MDagPath& path) const;
    MStatus getEffector(MDagPath& path) const;
    MObject solver(MStatus* status = nullptr) const;
    unsigned int priority(MStatus* status = nullptr) const;
    unsigned int stickiness(MStatus* status = nullptr) const;
    double weight(MStatus* status = nullptr) const;
    double poWeight(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kIkHandle; }
};
