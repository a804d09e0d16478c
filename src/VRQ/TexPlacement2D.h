#pragma once
// XTexPlacement2D: type "texturePlacement2D", id 89, chunk keyword "TEXTURE_2D".
#include "ShadingNode.h"

namespace VRQ {

class XTexPlacement2D : public XNode<XShadingNode, 89> {
public:
    explicit XTexPlacement2D(XModel* model);
};

} // namespace VRQ
