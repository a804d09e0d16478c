#include "BezierPatch.h"

namespace VRQ {

XBezierPatch::XBezierPatch(XModel* model) : XNode(model) {}

} // namespace VRQ
