#include "NonLinearSquash.h"

namespace VRQ {

// The kinds share their reader's messages with the non-linear base.
const char* const XNonLinearSquash::kSource = "NonLinearDeformer";
const XNonLinearSquash::Field XNonLinearSquash::kFields[7] = {
    {"low_bound", -1}, {"high_bound", 1}, {"start_smoothness", 0}, {"end_smoothness", 0}, {"max_expand_pos", 0.5f},
    {"expand", 1}, {"factor", 0}};

XNonLinearSquash::XNonLinearSquash(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
