#include "CollisionMesh.h"

namespace VRQ {

XCollisionMesh::XCollisionMesh(XModel* model) : XNode(model) {}

} // namespace VRQ
