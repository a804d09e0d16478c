/*
 * Keeps a cylinder's radius and height as two floats in m_values. Index 0 is the radius and 1 the
 * height, so the rows of kFields must keep that order.
 */
#pragma once
// XVolumeCylinder: type "volumeCylinder", id 164, chunk keyword "VOLUME_CYLINDER".
#include "FloatTableNode.h"
#include "VolumeObject.h"

namespace VRQ {

class XVolumeCylinder : public XFloatTableNode<XVolumeCylinder, XVolumeObject, 164, 2> {
public:
    explicit XVolumeCylinder(XModel* model);

    float GetRadius() const { return m_values[0]; }
    void SetRadius(float v) { m_values[0] = v; }
    float GetHeight() const { return m_values[1]; }
    void SetHeight(float v) { m_values[1] = v; }

    static const char* const kSource;
    static const Field kFields[2];
};

} // namespace VRQ
