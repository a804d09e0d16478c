#pragma once
// XNonLinearBend: type "nonLinearBend", id 123, chunk keyword "NONLINEAR_BEND".
#include "NonLinearDeformer.h"

namespace VRQ {

class XNonLinearBend : public XNode<XNonLinearDeformer, 123> {
public:
    explicit XNonLinearBend(XModel* model);
};

} // namespace VRQ
