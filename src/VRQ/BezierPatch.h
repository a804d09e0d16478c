#pragma once
// XBezierPatch: type "bezierPatch", id 37, chunk keyword "BEZIER_PATCH".
#include "ParametricSurface.h"

namespace VRQ {

class XBezierPatch : public XNode<XParametricSurface, 37> {
public:
    explicit XBezierPatch(XModel* model);
};

} // namespace VRQ
