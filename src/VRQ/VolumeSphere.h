#pragma once
// XVolumeSphere: type "volumeSphere", id 45, chunk keyword "VOLUME_SPHERE".
#include "VolumeObject.h"

namespace VRQ {

class XVolumeSphere : public XNode<XVolumeObject, 45> {
public:
    explicit XVolumeSphere(XModel* model);
};

} // namespace VRQ
