#include "Gravity.h"

namespace VRQ {

XGravity::XGravity(XModel* model) : XNode(model) {}

} // namespace VRQ
