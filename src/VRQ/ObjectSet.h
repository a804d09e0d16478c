#pragma once
// XObjectSet: type "objectSet", id 22, chunk keyword "OBJECT_SET".
#include "NodeCollection.h"

namespace VRQ {

class XObjectSet : public XNode<XNodeCollection, 22> {
public:
    explicit XObjectSet(XModel* model);
};

} // namespace VRQ
