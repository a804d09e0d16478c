#include "FFD.h"

namespace VRQ {

XFFD::XFFD(XModel* model) : XNode(model) {}

} // namespace VRQ
