#include "BaseLattice.h"

namespace VRQ {

XBaseLattice::XBaseLattice(XModel* model) : XNode(model) {}

} // namespace VRQ
