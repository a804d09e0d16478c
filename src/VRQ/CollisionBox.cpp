#include "CollisionBox.h"

namespace VRQ {

XCollisionBox::XCollisionBox(XModel* model) : XNode(model) {}

} // namespace VRQ
