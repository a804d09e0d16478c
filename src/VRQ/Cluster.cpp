#include "Cluster.h"

namespace VRQ {

XCluster::XCluster(XModel* model) : XNode(model) {}

} // namespace VRQ
