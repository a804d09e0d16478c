#include "SculptDeformer.h"

namespace VRQ {

XSculptDeformer::XSculptDeformer(XModel* model) : XNode(model) {}

} // namespace VRQ
