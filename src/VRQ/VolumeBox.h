/*
 * Gives a box volume its three sizes, kept as floats in m_values. The accessors use fixed indexes
 * 0, 1 and 2, so the rows of kFields must stay in x, y, z order.
 */
#pragma once
// XVolumeBox: type "volumeBox", id 46, chunk keyword "VOLUME_BOX".
#include "FloatTableNode.h"
#include "VolumeObject.h"

namespace VRQ {

class XVolumeBox : public XFloatTableNode<XVolumeBox, XVolumeObject, 46, 3> {
public:
    explicit XVolumeBox(XModel* model);

    float GetXSize() const { return m_values[0]; }
    void SetXSize(float v) { m_values[0] = v; }
    float GetYSize() const { return m_values[1]; }
    void SetYSize(float v) { m_values[1] = v; }
    float GetZSize() const { return m_values[2]; }
    void SetZSize(float v) { m_values[2] = v; }

    static const char* const kSource;
    static const Field kFields[3];
};

} // namespace VRQ
