#include "AimConstraint.h"

namespace VRQ {

XAimConstraint::XAimConstraint(XModel* model) : XNode(model) {}

} // namespace VRQ
