#pragma once
// XBaseLattice: type "baseLattice", id 48, chunk keyword "BASE_LATTICE".
#include "Shape.h"

namespace VRQ {

class XBaseLattice : public XNode<XShape, 48> {
public:
    explicit XBaseLattice(XModel* model);
};

} // namespace VRQ
