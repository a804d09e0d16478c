#pragma once
// XLattice: type "lattice", id 27, chunk keyword "LATTICE".
#include "Geometry.h"

namespace VRQ {

class XLattice : public XNode<XGeometry, 27> {
public:
    explicit XLattice(XModel* model);
};

} // namespace VRQ
