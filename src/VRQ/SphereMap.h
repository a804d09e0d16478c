#pragma once
// XSphereMap: type "sphereMap", id 6, chunk keyword "SPHERE_MAP". An
// environment map of one image.
#include "EnvMap.h"

namespace VRQ {

class XSphereMap : public XNode<XEnvMap, 6> {
public:
    explicit XSphereMap(XModel* model);
    bool DescribeFields(XFields& f) override;

    XTexPlacement2D* GetImage() const { return GetTexture2D(0); }
    // A node that is no 2D texture node empties the image.
    bool SetImage(XBase* node);
};

} // namespace VRQ
