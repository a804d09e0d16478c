#include "TexPlacement2D.h"

namespace VRQ {

XTexPlacement2D::XTexPlacement2D(XModel* model) : XNode(model) {}

} // namespace VRQ
