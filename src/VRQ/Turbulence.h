#pragma once
// XTurbulence: type "turbulence", id 110, chunk keyword "TURBULENCE_FIELD".
#include "Field.h"

namespace VRQ {

class XTurbulence : public XNode<XField, 110> {
public:
    explicit XTurbulence(XModel* model);
};

} // namespace VRQ
