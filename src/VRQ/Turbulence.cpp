#include "Turbulence.h"

namespace VRQ {

XTurbulence::XTurbulence(XModel* model) : XNode(model) {}

} // namespace VRQ
