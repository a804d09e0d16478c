/*
 * Ignores the death of the influence, leaves other ids to the base, and adds a nonzero influence
 * id to the deletion set under the owned-nodes flag.
 */
#include "Cluster.h"

#include "Model.h"

namespace VRQ {

XCluster::XCluster(XModel* model) : XNode(model, "Cluster") {}

bool XCluster::NodeDeath(uint32_t dyingId) {
    if (dyingId == GetInfluenceId()) return false;
    return XWeightedCluster::NodeDeath(dyingId);
}

void XCluster::PreDelete(XIdSet& ids) {
    XWeightedCluster::PreDelete(ids);
    if (GetModel() && GetModel()->GetDeleteFlags().Test(kDeleteOwnedNodes) && GetInfluenceId())
        ids.insert(GetInfluenceId());
}

} // namespace VRQ
