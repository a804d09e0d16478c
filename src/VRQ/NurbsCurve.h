#pragma once
// XNurbsCurve: type "nurbsCurve", id 34, chunk keyword "NURBS_CURVE".
#include "ParametricCurve.h"

namespace VRQ {

class XNurbsCurve : public XNode<XParametricCurve, 34> {
public:
    explicit XNurbsCurve(XModel* model);
};

} // namespace VRQ
