#include "WrapDeformer.h"

namespace VRQ {

XWrapDeformer::XWrapDeformer(XModel* model) : XNode(model) {}

} // namespace VRQ
