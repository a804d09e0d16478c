#include "Phong.h"

namespace VRQ {

XPhong::XPhong(XModel* model) : XNode(model) {}

} // namespace VRQ
