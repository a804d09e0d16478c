#pragma once
// XBlendShape: type "blendShape", id 116, chunk keyword "BLEND_SHAPE".
#include "Deformer.h"

namespace VRQ {

class XBlendShape : public XNode<XDeformer, 116> {
public:
    explicit XBlendShape(XModel* model);
};

} // namespace VRQ
