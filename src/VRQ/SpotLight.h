#pragma once
// XSpotLight: type "spotLight", id 82, chunk keyword "SPOT_LIGHT".
#include "ExtendedLight.h"

namespace VRQ {

class XSpotLight : public XNode<XExtendedLight, 82> {
public:
    explicit XSpotLight(XModel* model);
};

} // namespace VRQ
