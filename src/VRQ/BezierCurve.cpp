/*
 * Adds no fields or behaviour to XParametricCurve, only a type id.
 */
#include "BezierCurve.h"

namespace VRQ {

XBezierCurve::XBezierCurve(XModel* model) : XNode(model) {}

} // namespace VRQ
