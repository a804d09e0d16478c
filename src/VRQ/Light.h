#pragma once
// XLight: type "light", id 76.
#include "Shape.h"

namespace VRQ {

class XLight : public XNode<XShape, 76> {
public:
    explicit XLight(XModel* model);
};

} // namespace VRQ
