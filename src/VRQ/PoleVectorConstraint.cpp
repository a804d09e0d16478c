#include "PoleVectorConstraint.h"

namespace VRQ {

XPoleVectorConstraint::XPoleVectorConstraint(XModel* model) : XNode(model) {}

} // namespace VRQ
