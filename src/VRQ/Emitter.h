#pragma once
// XEmitter: type "emitter", id 101, chunk keyword "EMITTER".
#include "Bone.h"

namespace VRQ {

class XEmitter : public XNode<XBone, 101> {
public:
    explicit XEmitter(XModel* model);
};

} // namespace VRQ
