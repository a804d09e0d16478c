#include "IkChain.h"

namespace VRQ {

XIkChain::XIkChain(XModel* model) : XNode(model) {}

} // namespace VRQ
