#pragma once
// XCluster: type "cluster", id 117, chunk keyword "CLUSTER".
#include "Deformer.h"

namespace VRQ {

class XCluster : public XNode<XDeformer, 117> {
public:
    explicit XCluster(XModel* model);
};

} // namespace VRQ
