#include "Drag.h"

namespace VRQ {

XDrag::XDrag(XModel* model) : XNode(model) {}

} // namespace VRQ
