#include "LayeredShader.h"

namespace VRQ {

XLayeredShader::XLayeredShader(XModel* model) : XNode(model) {}

} // namespace VRQ
