#include "Anisotropic.h"

namespace VRQ {

XAnisotropic::XAnisotropic(XModel* model) : XNode(model) {}

} // namespace VRQ
