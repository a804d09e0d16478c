/*
 * Reads the settings that field nodes share; the drag, gravity and Newton function sets derive
 * from it and add their own.
 */
#pragma once
// Dynamics field base: strength, falloff and range.
#include "MFnDagNode.h"

class MFnField : public MFnDagNode {
public:
    MFnField() = default;
    explicit MFnField(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kField; }
    double magnitude(MStatus* status = nullptr) const;
    double attenuation(MStatus* status = nullptr) const;
    double maxDistance(MStatus* status = nullptr) const;
    bool useMaxDistance(MStatus* status = nullptr) const;
    bool perVertex(MStatus* status = nullptr) const;

protected:
    // Accepts the general field kind; derived sets override it with their own narrower kind.
    MFn::Type requiredKind() const override { return MFn::kField; }
};
