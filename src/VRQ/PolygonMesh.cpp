#include "PolygonMesh.h"

namespace VRQ {

XPolygonMesh::XPolygonMesh(XModel* model) : XNode(model) {}

} // namespace VRQ
