#pragma once
// XEnvMap: type "envMap", id 4.
#include "Texture.h"

namespace VRQ {

class XEnvMap : public XNode<XTexture, 4> {
public:
    explicit XEnvMap(XModel* model);
};

} // namespace VRQ
