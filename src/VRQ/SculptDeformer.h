#pragma once
// XSculptDeformer: type "sculptDeformer", id 131, chunk keyword "SCULPT_DEFORMER".
#include "Deformer.h"

namespace VRQ {

class XSculptDeformer : public XNode<XDeformer, 131> {
public:
    explicit XSculptDeformer(XModel* model);
};

} // namespace VRQ
