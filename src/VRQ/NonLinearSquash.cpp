#include "NonLinearSquash.h"

namespace VRQ {

XNonLinearSquash::XNonLinearSquash(XModel* model) : XNode(model) {}

} // namespace VRQ
