/*
 * Reads the iteration limit and tolerance of a solver node, such as the one MFnIkHandle::solver
 * returns for a handle.
 */
#pragma once
// An IK solver node's settings.
#include "MFnDependencyNode.h"

class MFnIkSolver : public MFnDependencyNode {
public:
    MFnIkSolver() = default;
    explicit MFnIkSolver(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kIkSolver; }

    unsigned int maxIterations(MStatus* status = nullptr) const;
    double tolerance(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kIkSolver; }
};
