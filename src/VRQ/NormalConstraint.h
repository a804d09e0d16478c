#pragma once
// XNormalConstraint: type "normalConstraint", id 94, chunk keyword "NORMAL_CONSTRAINT".
#include "Constraint.h"

namespace VRQ {

class XNormalConstraint : public XNode<XConstraint, 94> {
public:
    explicit XNormalConstraint(XModel* model);
};

} // namespace VRQ
