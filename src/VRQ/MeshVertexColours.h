#pragma once
// XMeshVertexColours: type "mv", id 163, chunk keyword "MESH_VTX_COLOURS".
#include "Base.h"

namespace VRQ {

class XMeshVertexColours : public XNode<XBase, 163> {
public:
    explicit XMeshVertexColours(XModel* model);
};

} // namespace VRQ
