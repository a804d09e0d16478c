#pragma once
// XAnisotropic: type "anisotropic", id 8, chunk keyword "ANISOTROPIC".
#include "Specular.h"

namespace VRQ {

class XAnisotropic : public XNode<XSpecular, 8> {
public:
    explicit XAnisotropic(XModel* model);
};

} // namespace VRQ
