#include "JiggleDeformer.h"

namespace VRQ {

XJiggleDeformer::XJiggleDeformer(XModel* model) : XNode(model) {}

} // namespace VRQ
