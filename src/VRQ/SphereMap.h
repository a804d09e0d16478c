#pragma once
// XSphereMap: type "sphereMap", id 6, chunk keyword "SPHERE_MAP".
#include "EnvMap.h"

namespace VRQ {

class XSphereMap : public XNode<XEnvMap, 6> {
public:
    explicit XSphereMap(XModel* model);
};

} // namespace VRQ
