#include "NonLinearFlare.h"

namespace VRQ {

XNonLinearFlare::XNonLinearFlare(XModel* model) : XNode(model) {}

} // namespace VRQ
