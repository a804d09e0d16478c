#include "ObjectSet.h"

namespace VRQ {

XObjectSet::XObjectSet(XModel* model) : XNode(model) {}

} // namespace VRQ
