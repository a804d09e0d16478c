#pragma once
// XTangentConstraint: type "tangentConstraint", id 99, chunk keyword "TANGENT_CONSTRAINT".
#include "Constraint.h"

namespace VRQ {

class XTangentConstraint : public XNode<XConstraint, 99> {
public:
    explicit XTangentConstraint(XModel* model);
};

} // namespace VRQ
