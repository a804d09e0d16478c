#pragma once
// XLocator: a marker shape without data of its own (type "locator", id 49,
// chunk keyword "LOCATOR").
#include "Shape.h"

namespace VRQ {

class XLocator : public XNode<XShape, 49> {
public:
    explicit XLocator(XModel* model);
};

} // namespace VRQ
