#pragma once
// XAreaLight: type "areaLight", id 79, chunk keyword "AREA_LIGHT".
#include "ExtendedLight.h"

namespace VRQ {

class XAreaLight : public XNode<XExtendedLight, 79> {
public:
    explicit XAreaLight(XModel* model);
};

} // namespace VRQ
