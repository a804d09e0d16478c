#include "ShadingNode.h"

namespace VRQ {

XShadingNode::XShadingNode(XModel* model) : XNode(model) {}

} // namespace VRQ
