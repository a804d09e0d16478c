#pragma once
// XNodeCollection: type "nodeCollection", id 167.
#include "Base.h"

namespace VRQ {

class XNodeCollection : public XNode<XBase, 167> {
public:
    explicit XNodeCollection(XModel* model);
};

} // namespace VRQ
