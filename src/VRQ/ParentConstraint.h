#pragma once
// XParentConstraint: type "parentConstraint", id 96, chunk keyword "PARENT_CONSTRAINT".
#include "Constraint.h"

namespace VRQ {

class XParentConstraint : public XNode<XConstraint, 96> {
public:
    explicit XParentConstraint(XModel* model);
};

} // namespace VRQ
