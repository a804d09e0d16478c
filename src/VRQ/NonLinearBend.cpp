#include "NonLinearBend.h"

namespace VRQ {

// The kinds share their reader's messages with the non-linear base.
const char* const XNonLinearBend::kSource = "NonLinearDeformer";
const XNonLinearBend::Field XNonLinearBend::kFields[3] = {{"low_bound", -1}, {"high_bound", 1}, {"curvature", 0}};

XNonLinearBend::XNonLinearBend(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
