#pragma once
#include "MFnGeometryFilter.h"

// A lattice deformer. Its base lattice is the node feeding baseLatticeMatrix, its
// deformed lattice the node feeding deformedLatticeMatrix.
class MFnLatticeDeformer : public MFnGeometryFilter {
public:
    MFnLatticeDeformer() = default;
    explicit MFnLatticeDeformer(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kLatticeDeformer; }
    MStatus getAffectedGeometry(MObjectArray& objects) const { return getOutputGeometry(objects); }
    MObject baseLattice(MStatus* status = nullptr) const;
    MObject deformLattice(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kLatticeDeformer; }
};
