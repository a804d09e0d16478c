#include "AnimationTake.h"

namespace VRQ {

XAnimationTake::XAnimationTake(XModel* model) : XNode(model) {}

} // namespace VRQ
