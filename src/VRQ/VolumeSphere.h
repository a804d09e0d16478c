#pragma once
// XVolumeSphere: type "volumeSphere", id 45, chunk keyword "VOLUME_SPHERE".
#include "FloatTableNode.h"
#include "VolumeObject.h"

namespace VRQ {

class XVolumeSphere : public XFloatTableNode<XVolumeSphere, XVolumeObject, 45, 1> {
public:
    explicit XVolumeSphere(XModel* model);

    float GetRadius() const { return m_values[0]; }
    void SetRadius(float v) { m_values[0] = v; }

    static const char* const kSource;
    static const Field kFields[1];
};

} // namespace VRQ
