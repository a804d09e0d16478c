#pragma once
// XHermitePatch: type "hermitePatch", id 38, chunk keyword "HERMITE_PATCH".
#include "ParametricSurface.h"

namespace VRQ {

class XHermitePatch : public XNode<XParametricSurface, 38> {
public:
    explicit XHermitePatch(XModel* model);
};

} // namespace VRQ
