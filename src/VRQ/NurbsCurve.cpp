#include "NurbsCurve.h"

namespace VRQ {

XNurbsCurve::XNurbsCurve(XModel* model) : XNode(model) {}

} // namespace VRQ
