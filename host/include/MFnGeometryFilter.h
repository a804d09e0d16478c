#pragma once
// Deformer base. In the stand-in every point of each affected geometry is moved by
// envelope * offset, so the envelope visibly scales the effect.
#include "MDagPath.h"
#include "MFnDependencyNode.h"
#include "MObjectArray.h"

class MFnGeometryFilter : public MFnDependencyNode {
public:
    MFnGeometryFilter() = default;
    explicit MFnGeometryFilter(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kGeometryFilter; }

    float envelope(MStatus* status = nullptr) const;
    MStatus setEnvelope(float envelope);
    // Outputs are the connected elements of outputGeometry, in ascending index order.
    unsigned int numOutputConnections(MStatus* status = nullptr) const;
    unsigned int indexForOutputConnection(unsigned int connectionIndex, MStatus* status = nullptr) const;
    MObject outputShapeAtIndex(unsigned int plugIndex, MStatus* status = nullptr) const;
    MObject inputShapeAtIndex(unsigned int plugIndex, MStatus* status = nullptr) const;
    MStatus getPathAtIndex(unsigned int plugIndex, MDagPath& path) const;
    MStatus getInputGeometry(MObjectArray& objects) const;
    MStatus getOutputGeometry(MObjectArray& objects) const;
    MObject deformerSet(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kGeometryFilter; }
};
