#include "Texture.h"

namespace VRQ {

XTexture::XTexture(XModel* model) : XNode(model) {}

} // namespace VRQ
