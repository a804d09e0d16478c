#include "Vortex.h"

namespace VRQ {

XVortex::XVortex(XModel* model) : XNode(model) {}

} // namespace VRQ
