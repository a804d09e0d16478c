#pragma once
// XSurfaceShader: type "surfaceShader", id 13, chunk keyword "SURFACE_SHADER".
#include "Material.h"

namespace VRQ {

class XSurfaceShader : public XNode<XMaterial, 13> {
public:
    explicit XSurfaceShader(XModel* model);
};

} // namespace VRQ
