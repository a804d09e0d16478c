#pragma once
// XPoleVectorConstraint: type "poleVectorConstraint", id 172, chunk keyword "POLE_VECTOR_CONSTRAINT".
#include "PointConstraint.h"

namespace VRQ {

class XPoleVectorConstraint : public XNode<XPointConstraint, 172> {
public:
    explicit XPoleVectorConstraint(XModel* model);
};

} // namespace VRQ
