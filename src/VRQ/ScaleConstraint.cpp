#include "ScaleConstraint.h"

namespace VRQ {

XScaleConstraint::XScaleConstraint(XModel* model) : XNode(model) {}

} // namespace VRQ
