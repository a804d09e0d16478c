#pragma once
// XAir: type "air", id 105, chunk keyword "AIR_FIELD".
#include "Field.h"

namespace VRQ {

class XAir : public XNode<XField, 105> {
public:
    explicit XAir(XModel* model);
};

} // namespace VRQ
