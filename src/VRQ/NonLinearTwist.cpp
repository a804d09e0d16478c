#include "NonLinearTwist.h"

namespace VRQ {

// The kinds share their reader's messages with the non-linear base.
const char* const XNonLinearTwist::kSource = "NonLinearDeformer";
const XNonLinearTwist::Field XNonLinearTwist::kFields[4] = {
    {"low_bound", -1}, {"high_bound", 1}, {"start_angle", 0}, {"end_angle", 0}};

XNonLinearTwist::XNonLinearTwist(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
