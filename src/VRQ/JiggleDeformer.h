#pragma once
// XJiggleDeformer: type "jiggleDeformer", id 120, chunk keyword "JIGGLE_DEFORMER".
#include "Deformer.h"

namespace VRQ {

class XJiggleDeformer : public XNode<XDeformer, 120> {
public:
    explicit XJiggleDeformer(XModel* model);
};

} // namespace VRQ
