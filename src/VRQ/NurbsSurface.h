#pragma once
// XNurbsSurface: type "nurbsSurface", id 39, chunk keyword "NURBS_SURFACE".
#include "ParametricSurface.h"

namespace VRQ {

class XNurbsSurface : public XNode<XParametricSurface, 39> {
public:
    explicit XNurbsSurface(XModel* model);
};

} // namespace VRQ
