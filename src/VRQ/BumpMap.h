#pragma once
// XBumpMap: type "bumpMap", id 3, chunk keyword "BUMP_MAP".
#include "Texture.h"

namespace VRQ {

class XBumpMap : public XNode<XTexture, 3> {
public:
    explicit XBumpMap(XModel* model);
};

} // namespace VRQ
