#include "Specular.h"

namespace VRQ {

XSpecular::XSpecular(XModel* model) : XNode(model) {}

} // namespace VRQ
