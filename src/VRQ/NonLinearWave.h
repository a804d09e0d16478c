#pragma once
// XNonLinearWave: type "nonLinearWave", id 128, chunk keyword "NONLINEAR_WAVE".
#include "NonLinearDeformer.h"

namespace VRQ {

class XNonLinearWave : public XNode<XNonLinearDeformer, 128> {
public:
    explicit XNonLinearWave(XModel* model);
};

} // namespace VRQ
