#pragma once
// XPointConstraint: type "pointConstraint", id 97, chunk keyword "POINT_CONSTRAINT".
#include "Constraint.h"

namespace VRQ {

class XPointConstraint : public XNode<XConstraint, 97> {
public:
    explicit XPointConstraint(XModel* model);
};

} // namespace VRQ
