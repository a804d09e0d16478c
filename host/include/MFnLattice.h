#pragma once
#include "MFnDagNode.h"

// A lattice shape: its points are its control points, its divisions three integers.
class MFnLattice : public MFnDagNode {
public:
    MFnLattice() = default;
    explicit MFnLattice(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kLattice; }
    MStatus getDivisions(unsigned int& s, unsigned int& t, unsigned int& u) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kLattice; }
};
