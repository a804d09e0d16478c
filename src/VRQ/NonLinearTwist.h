#pragma once
// XNonLinearTwist: type "nonLinearTwist", id 127, chunk keyword "NONLINEAR_TWIST".
#include "NonLinearDeformer.h"

namespace VRQ {

class XNonLinearTwist : public XNode<XNonLinearDeformer, 127> {
public:
    explicit XNonLinearTwist(XModel* model);
};

} // namespace VRQ
