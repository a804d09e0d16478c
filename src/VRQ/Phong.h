#pragma once
// XPhong: type "phong", id 11, chunk keyword "PHONG".
#include "Specular.h"

namespace VRQ {

class XPhong : public XNode<XSpecular, 11> {
public:
    explicit XPhong(XModel* model);
};

} // namespace VRQ
