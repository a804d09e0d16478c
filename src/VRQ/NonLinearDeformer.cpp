#include "NonLinearDeformer.h"

namespace VRQ {

XNonLinearDeformer::XNonLinearDeformer(XModel* model) : XNode(model) {}

} // namespace VRQ
