#pragma once
// XHwShader: type "hwShader", id 18, chunk keyword "HW_SHADER".
#include "Base.h"

namespace VRQ {

class XHwShader : public XNode<XBase, 18> {
public:
    explicit XHwShader(XModel* model);
};

} // namespace VRQ
