#pragma once
// XVolumeCone: type "volumeCone", id 47, chunk keyword "VOLUME_CONE".
#include "VolumeObject.h"

namespace VRQ {

class XVolumeCone : public XNode<XVolumeObject, 47> {
public:
    explicit XVolumeCone(XModel* model);
};

} // namespace VRQ
