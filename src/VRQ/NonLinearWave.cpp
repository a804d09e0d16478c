#include "NonLinearWave.h"

namespace VRQ {

// The kinds share their reader's messages with the non-linear base.
const char* const XNonLinearWave::kSource = "NonLinearDeformer";
const XNonLinearWave::Field XNonLinearWave::kFields[7] = {
    {"max_radius", 1}, {"min_radius", 0}, {"amplitude", 0}, {"wavelength", 1}, {"dropoff", 0},
    {"dropoff_position", 0}, {"offset", 0}};

XNonLinearWave::XNonLinearWave(XModel* model) : XFloatTableNode(model) {}

} // namespace VRQ
