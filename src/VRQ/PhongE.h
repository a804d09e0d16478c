#pragma once
// XPhongE: type "phongE", id 12, chunk keyword "PHONGE".
#include "Specular.h"

namespace VRQ {

class XPhongE : public XNode<XSpecular, 12> {
public:
    explicit XPhongE(XModel* model);
};

} // namespace VRQ
