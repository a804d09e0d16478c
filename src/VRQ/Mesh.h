#pragma once
// XMesh: type "mesh", id 28, chunk keyword "MESH".
#include "Geometry.h"

namespace VRQ {

class XMesh : public XNode<XGeometry, 28> {
public:
    explicit XMesh(XModel* model);
};

} // namespace VRQ
