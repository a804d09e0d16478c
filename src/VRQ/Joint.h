#pragma once
// XJoint: type "joint", id 87, chunk keyword "JOINT".
#include "Bone.h"

namespace VRQ {

class XJoint : public XNode<XBone, 87> {
public:
    explicit XJoint(XModel* model);
};

} // namespace VRQ
