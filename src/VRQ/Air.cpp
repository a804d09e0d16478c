#include "Air.h"

namespace VRQ {

XAir::XAir(XModel* model) : XNode(model) {}

} // namespace VRQ
