/*
 * Constructs the node, handing its base the name "JointCluster".
 */
#include "JointCluster.h"

namespace VRQ {

XJointCluster::XJointCluster(XModel* model) : XNode(model, "JointCluster") {}

} // namespace VRQ
