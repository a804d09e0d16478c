#pragma once
// A NURBS surface: degrees, forms, knots and control vertices in u and v, and its trim
// regions, each with boundaries made of edges.
#include <memory>

#include "MDoubleArray.h"
#include "MFnDagNode.h"
#include "MItGeometry.h"
#include "MObjectArray.h"
#include "MPointArray.h"

namespace vrqhost {
struct NurbsSurfaceData;
}

class MFnNurbsSurface : public MFnDagNode {
public:
    enum Form { kInvalid = 0, kOpen, kClosed, kPeriodic, kLast };
    enum BoundaryType { kInvalidBoundary = 0, kOuter, kInner, kSegment, kClosedSegment };

    MFnNurbsSurface() = default;
    explicit MFnNurbsSurface(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kNurbsSurface; }
    // Refuses a surface whose data describes none (see host/README.md); reads it once.
    using MFnDagNode::setObject;
    MStatus setObject(const MObject& object) override;

    int degreeU(MStatus* status = nullptr) const;
    int degreeV(MStatus* status = nullptr) const;
    int numCVsInU(MStatus* status = nullptr) const;
    int numCVsInV(MStatus* status = nullptr) const;
    int numKnotsInU(MStatus* status = nullptr) const;
    int numKnotsInV(MStatus* status = nullptr) const;
    Form formInU(MStatus* status = nullptr) const;
    Form formInV(MStatus* status = nullptr) const;
    MStatus getKnotsInU(MDoubleArray& knots) const;
    MStatus getKnotsInV(MDoubleArray& knots) const;
    // In u-major order: the CV (u, v) is at u * numCVsInV() + v.
    MStatus getCVs(MPointArray& cvs, MSpace::Space space = MSpace::kObject) const;

    bool isTrimmedSurface(MStatus* status = nullptr) const;
    unsigned int numRegions(MStatus* status = nullptr) const;
    unsigned int numBoundaries(unsigned int region, MStatus* status = nullptr) const;
    BoundaryType boundaryType(unsigned int region, unsigned int boundary, MStatus* status = nullptr) const;
    unsigned int numEdges(unsigned int region, unsigned int boundary, MStatus* status = nullptr) const;
    // The curves of one edge: in the surface's parameter space (u v 0 points) or in object
    // space; empty when the edge has none of that kind.
    MObjectArray edge(unsigned int region, unsigned int boundary, unsigned int edge, bool paramEdge = false,
                      MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kNurbsSurface; }

private:
    std::shared_ptr<const vrqhost::NurbsSurfaceData> data_;
};
