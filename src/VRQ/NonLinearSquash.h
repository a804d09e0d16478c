#pragma once
// XNonLinearSquash: type "nonLinearSquash", id 126, chunk keyword "NONLINEAR_SQUASH".
#include "NonLinearDeformer.h"

namespace VRQ {

class XNonLinearSquash : public XNode<XNonLinearDeformer, 126> {
public:
    explicit XNonLinearSquash(XModel* model);
};

} // namespace VRQ
