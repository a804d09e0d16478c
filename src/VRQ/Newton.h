#pragma once
// XNewton: type "newton", id 108, chunk keyword "NEWTON_FIELD".
#include "Field.h"

namespace VRQ {

class XNewton : public XNode<XField, 108> {
public:
    explicit XNewton(XModel* model);
};

} // namespace VRQ
