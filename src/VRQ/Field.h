#pragma once
// XField: type "field", id 103.
#include "Bone.h"

namespace VRQ {

class XField : public XNode<XBone, 103> {
public:
    explicit XField(XModel* model);
};

} // namespace VRQ
