#pragma once
// XParametricBase: type "parametricBase", id 30.
#include "Geometry.h"

namespace VRQ {

class XParametricBase : public XNode<XGeometry, 30> {
public:
    explicit XParametricBase(XModel* model);
};

} // namespace VRQ
