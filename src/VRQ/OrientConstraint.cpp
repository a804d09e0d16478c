#include "OrientConstraint.h"

namespace VRQ {

XOrientConstraint::XOrientConstraint(XModel* model) : XNode(model) {}

} // namespace VRQ
