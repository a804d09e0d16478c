#include "NonLinearSine.h"

namespace VRQ {

XNonLinearSine::XNonLinearSine(XModel* model) : XNode(model) {}

} // namespace VRQ
