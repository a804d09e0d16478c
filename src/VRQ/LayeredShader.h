#pragma once
// XLayeredShader: type "layeredShader", id 14, chunk keyword "LAYERED_SHADER".
#include "SurfaceShader.h"

namespace VRQ {

class XLayeredShader : public XNode<XSurfaceShader, 14> {
public:
    explicit XLayeredShader(XModel* model);
};

} // namespace VRQ
