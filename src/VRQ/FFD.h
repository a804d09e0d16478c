#pragma once
// XFFD: type "ffd", id 118, chunk keyword "FFD".
#include "Deformer.h"

namespace VRQ {

class XFFD : public XNode<XDeformer, 118> {
public:
    explicit XFFD(XModel* model);
};

} // namespace VRQ
