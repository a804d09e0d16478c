#include "Blinn.h"

namespace VRQ {

XBlinn::XBlinn(XModel* model) : XNode(model) {}

} // namespace VRQ
