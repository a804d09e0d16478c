#include "Lambert.h"

namespace VRQ {

XLambert::XLambert(XModel* model) : XNode(model) {}

} // namespace VRQ
