#pragma once
// XVolumeBox: type "volumeBox", id 46, chunk keyword "VOLUME_BOX".
#include "VolumeObject.h"

namespace VRQ {

class XVolumeBox : public XNode<XVolumeObject, 46> {
public:
    explicit XVolumeBox(XModel* model);
};

} // namespace VRQ
