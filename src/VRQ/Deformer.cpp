#include "Deformer.h"

namespace VRQ {

XDeformer::XDeformer(XModel* model) : XNode(model) {}

} // namespace VRQ
