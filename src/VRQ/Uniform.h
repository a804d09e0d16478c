#pragma once
// XUniform: type "uniformField", id 111, chunk keyword "UNIFORM_FIELD".
#include "Field.h"

namespace VRQ {

class XUniform : public XNode<XField, 111> {
public:
    explicit XUniform(XModel* model);
};

} // namespace VRQ
