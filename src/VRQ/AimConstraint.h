#pragma once
// XAimConstraint: type "aimConstraint", id 92, chunk keyword "AIM_CONSTRAINT".
#include "Constraint.h"

namespace VRQ {

class XAimConstraint : public XNode<XConstraint, 92> {
public:
    explicit XAimConstraint(XModel* model);
};

} // namespace VRQ
