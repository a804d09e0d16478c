#pragma once
// XRenderLayer: type "renderLayer", id 21, chunk keyword "RENDER_LAYER".
#include "NodeCollection.h"

namespace VRQ {

class XRenderLayer : public XNode<XNodeCollection, 21> {
public:
    explicit XRenderLayer(XModel* model);
};

} // namespace VRQ
