#include "ParametricSurface.h"

namespace VRQ {

XParametricSurface::XParametricSurface(XModel* model) : XNode(model) {}

} // namespace VRQ
