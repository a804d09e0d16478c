#include "PointConstraint.h"

namespace VRQ {

XPointConstraint::XPointConstraint(XModel* model) : XNode(model) {}

} // namespace VRQ
