#pragma once
// XIkChain: type "ikChain", id 23, chunk keyword "IK_CHAIN".
#include "Base.h"

namespace VRQ {

class XIkChain : public XNode<XBase, 23> {
public:
    explicit XIkChain(XModel* model);
};

} // namespace VRQ
