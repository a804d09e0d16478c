#pragma once
// XVolumeCylinder: type "volumeCylinder", id 164, chunk keyword "VOLUME_CYLINDER".
#include "VolumeObject.h"

namespace VRQ {

class XVolumeCylinder : public XNode<XVolumeObject, 164> {
public:
    explicit XVolumeCylinder(XModel* model);
};

} // namespace VRQ
