#include "SkinCluster.h"

namespace VRQ {

XSkinCluster::XSkinCluster(XModel* model) : XNode(model) {}

} // namespace VRQ
