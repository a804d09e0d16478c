#include "CubeMap.h"

namespace VRQ {

XCubeMap::XCubeMap(XModel* model) : XNode(model) {}

} // namespace VRQ
