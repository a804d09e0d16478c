#include "Joint.h"

namespace VRQ {

XJoint::XJoint(XModel* model) : XNode(model) {}

} // namespace VRQ
