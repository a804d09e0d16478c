#pragma once
// XParentConstraint: type "parentConstraint", id 96, chunk keyword "PARENT_CONSTRAINT": moves the constrained node as if it were a child of its targets; the constraint body only.
#include "Constraint.h"

namespace VRQ {

class XParentConstraint : public XNode<XConstraint, 96> {
public:
    explicit XParentConstraint(XModel* model);
};

} // namespace VRQ
