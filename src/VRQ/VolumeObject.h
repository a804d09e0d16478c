#pragma once
// XVolumeObject: type "volumeObject", id 44.
#include "Shape.h"

namespace VRQ {

class XVolumeObject : public XNode<XShape, 44> {
public:
    explicit XVolumeObject(XModel* model);
};

} // namespace VRQ
