#pragma once
// XBlinn: type "blinn", id 9, chunk keyword "BLINN".
#include "Specular.h"

namespace VRQ {

class XBlinn : public XNode<XSpecular, 9> {
public:
    explicit XBlinn(XModel* model);
};

} // namespace VRQ
