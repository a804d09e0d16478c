#include "Shape.h"

namespace VRQ {

XShape::XShape(XModel* model) : XNode(model) {}

} // namespace VRQ
