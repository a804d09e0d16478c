#pragma once
// XSpecular: type "specular", id 169.
#include "Lambert.h"

namespace VRQ {

class XSpecular : public XNode<XLambert, 169> {
public:
    explicit XSpecular(XModel* model);
};

} // namespace VRQ
