#include "NonLinearBend.h"

namespace VRQ {

XNonLinearBend::XNonLinearBend(XModel* model) : XNode(model) {}

} // namespace VRQ
