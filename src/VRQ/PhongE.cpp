#include "PhongE.h"

namespace VRQ {

XPhongE::XPhongE(XModel* model) : XNode(model) {}

} // namespace VRQ
