#pragma once
// XShadingNode: type "shadingNode", id 168.
#include "Base.h"

namespace VRQ {

class XShadingNode : public XNode<XBase, 168> {
public:
    explicit XShadingNode(XModel* model);
};

} // namespace VRQ
