#pragma once
// XLayeredTexture: type "layeredTexture", id 170, chunk keyword "LAYERED_TEXTURE".
#include "Texture.h"

namespace VRQ {

class XLayeredTexture : public XNode<XTexture, 170> {
public:
    explicit XLayeredTexture(XModel* model);
};

} // namespace VRQ
