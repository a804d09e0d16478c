#include "NonLinearWave.h"

namespace VRQ {

XNonLinearWave::XNonLinearWave(XModel* model) : XNode(model) {}

} // namespace VRQ
