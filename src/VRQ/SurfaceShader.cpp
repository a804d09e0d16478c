#include "SurfaceShader.h"

namespace VRQ {

XSurfaceShader::XSurfaceShader(XModel* model) : XNode(model) {}

} // namespace VRQ
