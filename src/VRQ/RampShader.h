#pragma once
// XRampShader: type "rampShader", id 15, chunk keyword "RAMP_SHADER".
#include "SurfaceShader.h"

namespace VRQ {

class XRampShader : public XNode<XSurfaceShader, 15> {
public:
    explicit XRampShader(XModel* model);
};

} // namespace VRQ
