#pragma once
// XRadial: type "radial", id 109, chunk keyword "RADIAL_FIELD".
#include "Field.h"

namespace VRQ {

class XRadial : public XNode<XField, 109> {
public:
    explicit XRadial(XModel* model);
};

} // namespace VRQ
