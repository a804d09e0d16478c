#pragma once
// XGeometry: type "geometry", id 26.
#include "Shape.h"

namespace VRQ {

class XGeometry : public XNode<XShape, 26> {
public:
    explicit XGeometry(XModel* model);
};

} // namespace VRQ
