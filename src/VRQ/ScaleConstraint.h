#pragma once
// XScaleConstraint: type "scaleConstraint", id 98, chunk keyword "SCALE_CONSTRAINT".
#include "Constraint.h"

namespace VRQ {

class XScaleConstraint : public XNode<XConstraint, 98> {
public:
    explicit XScaleConstraint(XModel* model);
};

} // namespace VRQ
