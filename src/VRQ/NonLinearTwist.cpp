#include "NonLinearTwist.h"

namespace VRQ {

XNonLinearTwist::XNonLinearTwist(XModel* model) : XNode(model) {}

} // namespace VRQ
