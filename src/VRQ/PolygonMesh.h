#pragma once
// XPolygonMesh: type "polygonMesh", id 166, chunk keyword "POLYGON_MESH".
#include "Geometry.h"

namespace VRQ {

class XPolygonMesh : public XNode<XGeometry, 166> {
public:
    explicit XPolygonMesh(XModel* model);
};

} // namespace VRQ
