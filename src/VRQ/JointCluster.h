#pragma once
// XJointCluster: type "jointCluster", id 121, chunk keyword "JOINT_CLUSTER":
// weighted points of the affected geometry moved by a joint. Its joint's death
// and its deletion follow the deformer base alone.
#include "WeightedCluster.h"

namespace VRQ {

class XJointCluster : public XNode<XWeightedCluster, 121> {
public:
    explicit XJointCluster(XModel* model);

    XBone* GetInfluenceJoint() const { return GetDriver(); }
    bool SetInfluenceJoint(XBase* node) { return SetDriver(node); }
};

} // namespace VRQ
