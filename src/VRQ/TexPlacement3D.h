#pragma once
// XTexPlacement3D: type "texturePlacement3D", id 90, chunk keyword "TEXTURE_PLACEMENT_3D".
#include "Bone.h"

namespace VRQ {

class XTexPlacement3D : public XNode<XBone, 90> {
public:
    explicit XTexPlacement3D(XModel* model);
};

} // namespace VRQ
