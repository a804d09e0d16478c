#include "BumpMap.h"

namespace VRQ {

XBumpMap::XBumpMap(XModel* model) : XNode(model) {}

} // namespace VRQ
