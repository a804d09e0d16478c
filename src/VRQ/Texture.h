#pragma once
// XTexture: type "texture", id 2, chunk keyword "TEXTURE".
#include "ShadingNode.h"

namespace VRQ {

class XTexture : public XNode<XShadingNode, 2> {
public:
    explicit XTexture(XModel* model);
};

} // namespace VRQ
