#include "NormalConstraint.h"

namespace VRQ {

XNormalConstraint::XNormalConstraint(XModel* model) : XNode(model) {}

} // namespace VRQ
