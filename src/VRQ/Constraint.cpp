#include "Constraint.h"

namespace VRQ {

XConstraint::XConstraint(XModel* model) : XNode(model) {}

} // namespace VRQ
