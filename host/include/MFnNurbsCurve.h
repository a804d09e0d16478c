#pragma once
// A NURBS curve: degree, form, knots and control vertices.
#include <memory>

#include "MDoubleArray.h"
#include "MFnDagNode.h"
#include "MItGeometry.h"
#include "MPointArray.h"

namespace vrqhost {
struct NurbsCurveData;
}

class MFnNurbsCurve : public MFnDagNode {
public:
    enum Form { kInvalid = 0, kOpen, kClosed, kPeriodic, kLast };

    MFnNurbsCurve() = default;
    explicit MFnNurbsCurve(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kNurbsCurve; }
    // Refuses a curve whose data describes none (see host/README.md); reads it once.
    using MFnDagNode::setObject;
    MStatus setObject(const MObject& object) override;

    int degree(MStatus* status = nullptr) const;
    int numCVs(MStatus* status = nullptr) const;
    int numKnots(MStatus* status = nullptr) const;
    Form form(MStatus* status = nullptr) const;
    MStatus getKnots(MDoubleArray& knots) const;
    MStatus getCVs(MPointArray& cvs, MSpace::Space space = MSpace::kObject) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kNurbsCurve; }

private:
    std::shared_ptr<const vrqhost::NurbsCurveData> data_;
};
