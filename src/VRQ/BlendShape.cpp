#include "BlendShape.h"

namespace VRQ {

XBlendShape::XBlendShape(XModel* model) : XNode(model) {}

} // namespace VRQ
