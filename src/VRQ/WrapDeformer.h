#pragma once
// XWrapDeformer: type "wrapDeformer", id 130, chunk keyword "WRAP_DEFORMER".
#include "Deformer.h"

namespace VRQ {

class XWrapDeformer : public XNode<XDeformer, 130> {
public:
    explicit XWrapDeformer(XModel* model);
};

} // namespace VRQ
