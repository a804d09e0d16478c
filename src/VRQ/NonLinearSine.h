#pragma once
// XNonLinearSine: type "nonLinearSine", id 125, chunk keyword "NONLINEAR_SINE".
#include "NonLinearDeformer.h"

namespace VRQ {

class XNonLinearSine : public XNode<XNonLinearDeformer, 125> {
public:
    explicit XNonLinearSine(XModel* model);
};

} // namespace VRQ
