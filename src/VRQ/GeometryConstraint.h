#pragma once
// XGeometryConstraint: type "geometryConstraint", id 93, chunk keyword "GEOMETRY_CONSTRAINT": keeps the constrained node on its target geometry; the constraint body only.
#include "Constraint.h"

namespace VRQ {

class XGeometryConstraint : public XNode<XConstraint, 93> {
public:
    explicit XGeometryConstraint(XModel* model);
};

} // namespace VRQ
