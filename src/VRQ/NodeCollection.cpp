#include "NodeCollection.h"

namespace VRQ {

XNodeCollection::XNodeCollection(XModel* model) : XNode(model) {}

} // namespace VRQ
