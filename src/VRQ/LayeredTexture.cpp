#include "LayeredTexture.h"

namespace VRQ {

XLayeredTexture::XLayeredTexture(XModel* model) : XNode(model) {}

} // namespace VRQ
