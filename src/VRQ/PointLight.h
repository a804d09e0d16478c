#pragma once
// XPointLight: type "pointLight", id 80, chunk keyword "POINT_LIGHT".
#include "ExtendedLight.h"

namespace VRQ {

class XPointLight : public XNode<XExtendedLight, 80> {
public:
    explicit XPointLight(XModel* model);
};

} // namespace VRQ
