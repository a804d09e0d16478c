#pragma once
// XHermiteCurve: type "hermiteCurve", id 33, chunk keyword "HERMITE_CURVE".
#include "ParametricCurve.h"

namespace VRQ {

class XHermiteCurve : public XNode<XParametricCurve, 33> {
public:
    explicit XHermiteCurve(XModel* model);
};

} // namespace VRQ
