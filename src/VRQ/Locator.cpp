#include "Locator.h"

namespace VRQ {

XLocator::XLocator(XModel* model) : XNode(model) {}

} // namespace VRQ
