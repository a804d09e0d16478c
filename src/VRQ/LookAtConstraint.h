#pragma once
// XLookAtConstraint: type "lookAt", id 171, chunk keyword "LOOK_AT_CONSTRAINT".
#include "AimConstraint.h"

namespace VRQ {

class XLookAtConstraint : public XNode<XAimConstraint, 171> {
public:
    explicit XLookAtConstraint(XModel* model);
};

} // namespace VRQ
