#pragma once
// XWireDeformer: type "wireDeformer", id 129, chunk keyword "WIRE_DEFORMER".
#include "Deformer.h"

namespace VRQ {

class XWireDeformer : public XNode<XDeformer, 129> {
public:
    explicit XWireDeformer(XModel* model);
};

} // namespace VRQ
