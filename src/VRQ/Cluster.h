#pragma once
// XCluster: type "cluster", id 117, chunk keyword "CLUSTER": weighted points of
// the affected geometry moved by a transform. The transform is what the
// cluster depends on: its death leaves the cluster as it is.
#include "WeightedCluster.h"

namespace VRQ {

class XCluster : public XNode<XWeightedCluster, 117> {
public:
    explicit XCluster(XModel* model);

    XBone* GetInfluence() const { return GetDriver(); }
    bool SetInfluence(XBase* node) { return SetDriver(node); }

    bool NodeDeath(uint32_t dyingId) override;
    // Under delete flag 64 the driving transform goes with the cluster.
    void PreDelete(XIdSet& ids) override;
};

} // namespace VRQ
