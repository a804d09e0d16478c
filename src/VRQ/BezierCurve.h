#pragma once
// XBezierCurve: type "bezierCurve", id 32, chunk keyword "BEZIER_CURVE".
#include "ParametricCurve.h"

namespace VRQ {

class XBezierCurve : public XNode<XParametricCurve, 32> {
public:
    explicit XBezierCurve(XModel* model);
};

} // namespace VRQ
