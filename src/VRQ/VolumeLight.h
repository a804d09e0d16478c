#pragma once
// XVolumeLight: type "volumeLight", id 83, chunk keyword "VOLUME_LIGHT".
#include "ExtendedLight.h"

namespace VRQ {

class XVolumeLight : public XNode<XExtendedLight, 83> {
public:
    explicit XVolumeLight(XModel* model);
};

} // namespace VRQ
