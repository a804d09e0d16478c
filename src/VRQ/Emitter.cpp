#include "Emitter.h"

namespace VRQ {

XEmitter::XEmitter(XModel* model) : XNode(model) {}

} // namespace VRQ
