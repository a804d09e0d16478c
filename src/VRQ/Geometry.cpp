#include "Geometry.h"

namespace VRQ {

XGeometry::XGeometry(XModel* model) : XNode(model) {}

} // namespace VRQ
