#include "ParametricBase.h"

namespace VRQ {

XParametricBase::XParametricBase(XModel* model) : XNode(model) {}

} // namespace VRQ
