#pragma once
// XNonLinearFlare: type "nonLinearFlare", id 124, chunk keyword "NONLINEAR_FLARE".
#include "NonLinearDeformer.h"

namespace VRQ {

class XNonLinearFlare : public XNode<XNonLinearDeformer, 124> {
public:
    explicit XNonLinearFlare(XModel* model);
};

} // namespace VRQ
