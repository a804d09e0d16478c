#pragma once
// XGravity: type "gravity", id 107, chunk keyword "GRAVITY_FIELD".
#include "Field.h"

namespace VRQ {

class XGravity : public XNode<XField, 107> {
public:
    explicit XGravity(XModel* model);
};

} // namespace VRQ
