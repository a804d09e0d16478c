/*
 * Defines only the constructor, which passes the model to XNode.
 */
#include "HermitePatch.h"

namespace VRQ {

XHermitePatch::XHermitePatch(XModel* model) : XNode(model) {}

} // namespace VRQ
