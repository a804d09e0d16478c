#include "TangentConstraint.h"

namespace VRQ {

XTangentConstraint::XTangentConstraint(XModel* model) : XNode(model) {}

} // namespace VRQ
