#pragma once
// XAnimationTake: type "animationTake", id 165, chunk keyword "ANIMATION_TAKE".
#include "Base.h"

namespace VRQ {

class XAnimationTake : public XNode<XBase, 165> {
public:
    explicit XAnimationTake(XModel* model);
};

} // namespace VRQ
