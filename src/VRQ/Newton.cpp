#include "Newton.h"

namespace VRQ {

XNewton::XNewton(XModel* model) : XNode(model) {}

} // namespace VRQ
