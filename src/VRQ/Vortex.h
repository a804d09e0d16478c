#pragma once
// XVortex: type "vortex", id 113, chunk keyword "VORTEX_FIELD".
#include "Field.h"

namespace VRQ {

class XVortex : public XNode<XField, 113> {
public:
    explicit XVortex(XModel* model);
};

} // namespace VRQ
