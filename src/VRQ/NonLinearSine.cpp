#include "NonLinearSine.h"

namespace VRQ {

// The kinds share their reader's messages with the non-linear base.
const char* const XNonLinearSine::kSource = "NonLinearDeformer";
const XNonLinearSine::Field XNonLinearSine::kFields[6] = {
    {"low_bound", -1}, {"high_bound", 1}, {"amplitude", 0}, {"wavelength", 2}, {"dropoff", 0}, {"offset", 0}};

XNonLinearSine::XNonLinearSine(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
