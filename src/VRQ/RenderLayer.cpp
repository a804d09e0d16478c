/*
 * Passes the model to the node base and adds nothing else.
 */
#include "RenderLayer.h"

namespace VRQ {

XRenderLayer::XRenderLayer(XModel* model) : XNode(model) {}

} // namespace VRQ
