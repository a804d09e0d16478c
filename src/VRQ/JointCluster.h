#pragma once
// XJointCluster: type "jointCluster", id 121, chunk keyword "JOINT_CLUSTER".
#include "Deformer.h"

namespace VRQ {

class XJointCluster : public XNode<XDeformer, 121> {
public:
    explicit XJointCluster(XModel* model);
};

} // namespace VRQ
