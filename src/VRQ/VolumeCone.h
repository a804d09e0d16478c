/*
 * Keeps a cone's angle and cap as two floats in m_values. Index 0 is the angle and 1 the cap, an
 * order kFields has to share.
 */
#pragma once
// XVolumeCone: type "volumeCone", id 47, chunk keyword "VOLUME_CONE".
#include "FloatTableNode.h"
#include "VolumeObject.h"

namespace VRQ {

class XVolumeCone : public XFloatTableNode<XVolumeCone, XVolumeObject, 47, 2> {
public:
    explicit XVolumeCone(XModel* model);

    float GetAngle() const { return m_values[0]; }
    void SetAngle(float v) { m_values[0] = v; }
    float GetCap() const { return m_values[1]; }
    void SetCap(float v) { m_values[1] = v; }

    static const char* const kSource;
    static const Field kFields[2];
};

} // namespace VRQ
