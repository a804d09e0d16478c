#pragma once
// XVolumeAxis: type "volumeAxis", id 112, chunk keyword "VOLUME_AXIS_FIELD".
#include "Field.h"

namespace VRQ {

class XVolumeAxis : public XNode<XField, 112> {
public:
    explicit XVolumeAxis(XModel* model);
};

} // namespace VRQ
