#include "Field.h"

namespace VRQ {

XField::XField(XModel* model) : XNode(model) {}

} // namespace VRQ
