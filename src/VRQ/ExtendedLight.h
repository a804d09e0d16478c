#pragma once
// XExtendedLight: type "extendedLight", id 78.
#include "Light.h"

namespace VRQ {

class XExtendedLight : public XNode<XLight, 78> {
public:
    explicit XExtendedLight(XModel* model);
};

} // namespace VRQ
