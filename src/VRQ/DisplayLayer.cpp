/*
 * Supplies just the constructor; the layer's behaviour comes from XNodeCollection.
 */
#include "DisplayLayer.h"

namespace VRQ {

XDisplayLayer::XDisplayLayer(XModel* model) : XNode(model) {}

} // namespace VRQ
