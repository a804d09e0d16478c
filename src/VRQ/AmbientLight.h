#pragma once
// XAmbientLight: type "ambientLight", id 77, chunk keyword "AMBIENT_LIGHT".
#include "Light.h"

namespace VRQ {

class XAmbientLight : public XNode<XLight, 77> {
public:
    explicit XAmbientLight(XModel* model);
};

} // namespace VRQ
