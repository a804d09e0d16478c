#pragma once
// XParametricSurface: type "parametricSurface", id 36.
#include "ParametricBase.h"

namespace VRQ {

class XParametricSurface : public XNode<XParametricBase, 36> {
public:
    explicit XParametricSurface(XModel* model);
};

} // namespace VRQ
