#pragma once
// XOrientConstraint: type "orientConstraint", id 95, chunk keyword "ORIENT_CONSTRAINT".
#include "Constraint.h"

namespace VRQ {

class XOrientConstraint : public XNode<XConstraint, 95> {
public:
    explicit XOrientConstraint(XModel* model);
};

} // namespace VRQ
