#pragma once
// XMaterial: type "material", id 7.
#include "ShadingNode.h"

namespace VRQ {

class XMaterial : public XNode<XShadingNode, 7> {
public:
    explicit XMaterial(XModel* model);
};

} // namespace VRQ
