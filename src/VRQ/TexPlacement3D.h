#pragma once
// XTexPlacement3D: type "texturePlacement3D", id 90, chunk keyword
// "TEXTURE_PLACEMENT_3D". A transform that places a 3D or environment texture
// in space: a bone in everything but its type.
#include "Bone.h"

namespace VRQ {

class XTexPlacement3D : public XNode<XBone, 90> {
public:
    explicit XTexPlacement3D(XModel* model);
    // Copies only from another placement.
};

} // namespace VRQ
