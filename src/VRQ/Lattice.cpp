#include "Lattice.h"

namespace VRQ {

XLattice::XLattice(XModel* model) : XNode(model) {}

} // namespace VRQ
