#include "MeshVertexColours.h"

namespace VRQ {

XMeshVertexColours::XMeshVertexColours(XModel* model) : XNode(model) {}

} // namespace VRQ
