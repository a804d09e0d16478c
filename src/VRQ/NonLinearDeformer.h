#pragma once
// XNonLinearDeformer: type "nonLinear", id 122.
#include "Deformer.h"

namespace VRQ {

class XNonLinearDeformer : public XNode<XDeformer, 122> {
public:
    explicit XNonLinearDeformer(XModel* model);
};

} // namespace VRQ
