#include "RampShader.h"

namespace VRQ {

XRampShader::XRampShader(XModel* model) : XNode(model) {}

} // namespace VRQ
