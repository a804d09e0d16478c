#include "NonLinearFlare.h"

namespace VRQ {

// The kinds share their reader's messages with the non-linear base.
const char* const XNonLinearFlare::kSource = "NonLinearDeformer";
const XNonLinearFlare::Field XNonLinearFlare::kFields[7] = {
    {"low_bound", -1}, {"high_bound", 1}, {"start_flare_x", 1}, {"start_flare_z", 1}, {"end_flare_x", 1},
    {"end_flare_z", 1}, {"curve", 0}};

XNonLinearFlare::XNonLinearFlare(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
