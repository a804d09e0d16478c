#pragma once
// XDirectionalLight: type "directionalLight", id 81, chunk keyword "DIRECTIONAL_LIGHT".
#include "ExtendedLight.h"

namespace VRQ {

class XDirectionalLight : public XNode<XExtendedLight, 81> {
public:
    explicit XDirectionalLight(XModel* model);
};

} // namespace VRQ
