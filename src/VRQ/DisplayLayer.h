#pragma once
// XDisplayLayer: type "displayLayer", id 20, chunk keyword "DISPLAY_LAYER".
#include "NodeCollection.h"

namespace VRQ {

class XDisplayLayer : public XNode<XNodeCollection, 20> {
public:
    explicit XDisplayLayer(XModel* model);
};

} // namespace VRQ
