#include "Radial.h"

namespace VRQ {

XRadial::XRadial(XModel* model) : XNode(model) {}

} // namespace VRQ
