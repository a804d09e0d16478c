#pragma once
// XDeformer: type "deformer", id 114.
#include "Base.h"

namespace VRQ {

class XDeformer : public XNode<XBase, 114> {
public:
    explicit XDeformer(XModel* model);
};

} // namespace VRQ
