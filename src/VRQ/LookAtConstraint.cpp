#include "LookAtConstraint.h"

namespace VRQ {

XLookAtConstraint::XLookAtConstraint(XModel* model) : XNode(model) {}

} // namespace VRQ
