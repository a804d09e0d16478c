#pragma once
// XSkinCluster: type "skinCluster", id 119, chunk keyword "SKIN".
#include "Deformer.h"

namespace VRQ {

class XSkinCluster : public XNode<XDeformer, 119> {
public:
    explicit XSkinCluster(XModel* model);
};

} // namespace VRQ
