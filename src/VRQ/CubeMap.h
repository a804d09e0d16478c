#pragma once
// XCubeMap: type "cubeMap", id 5, chunk keyword "CUBE_MAP".
#include "EnvMap.h"

namespace VRQ {

class XCubeMap : public XNode<XEnvMap, 5> {
public:
    explicit XCubeMap(XModel* model);
};

} // namespace VRQ
