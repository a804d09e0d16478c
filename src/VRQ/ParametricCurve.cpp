#include "ParametricCurve.h"

namespace VRQ {

XParametricCurve::XParametricCurve(XModel* model) : XNode(model) {}

} // namespace VRQ
