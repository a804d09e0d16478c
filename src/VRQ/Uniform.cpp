#include "Uniform.h"

namespace VRQ {

XUniform::XUniform(XModel* model) : XNode(model) {}

} // namespace VRQ
