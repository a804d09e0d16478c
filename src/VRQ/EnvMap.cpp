#include "EnvMap.h"

namespace VRQ {

XEnvMap::XEnvMap(XModel* model) : XNode(model) {}

} // namespace VRQ
