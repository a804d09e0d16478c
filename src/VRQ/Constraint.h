#pragma once
// XConstraint: type "constraint", id 91.
#include "Bone.h"

namespace VRQ {

class XConstraint : public XNode<XBone, 91> {
public:
    explicit XConstraint(XModel* model);
};

} // namespace VRQ
