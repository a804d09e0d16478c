#pragma once
// XUseBackgroundShader: type "useBackground", id 16, chunk keyword "USE_BACKGROUND".
#include "Material.h"

namespace VRQ {

class XUseBackgroundShader : public XNode<XMaterial, 16> {
public:
    explicit XUseBackgroundShader(XModel* model);
};

} // namespace VRQ
