#include "WireDeformer.h"

namespace VRQ {

XWireDeformer::XWireDeformer(XModel* model) : XNode(model) {}

} // namespace VRQ
