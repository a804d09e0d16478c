#include "Mesh.h"

namespace VRQ {

XMesh::XMesh(XModel* model) : XNode(model) {}

} // namespace VRQ
