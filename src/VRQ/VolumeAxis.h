/*
 * Holds the settings of a field that moves particles about an axis: a direction, several speeds
 * and a turbulence group. The accessors only store and return members, and DescribeFields passes
 * the same members to an XFields object. No motion is computed here.
 */
#pragma once
// XVolumeAxis: type "volumeAxis", id 112, chunk keyword "VOLUME_AXIS_FIELD": moves particles relative to an axis through its volume.
#include "Field.h"

namespace VRQ {

class XVolumeAxis : public XNode<XField, 112> {
public:
    explicit XVolumeAxis(XModel* model);

    // The vector getters return references into the node, so a kept reference sees later changes
    // and must not outlive the node.
    const XVector3& GetDirection() const { return m_direction; }
    void SetDirection(const XVector3& v) { m_direction = v; }
    float GetDirectionalSpeed() const { return m_directionalSpeed; }
    // Setters store the value as given, with no clamping; zero and negative speeds are kept.
    void SetDirectionalSpeed(float v) { m_directionalSpeed = v; }
    bool GetInvertAttenuation() const { return m_invertAttenuation; }
    void SetInvertAttenuation(bool v) { m_invertAttenuation = v; }
    float GetSpeedAlongAxis() const { return m_speedAlongAxis; }
    void SetSpeedAlongAxis(float v) { m_speedAlongAxis = v; }
    float GetSpeedAroundAxis() const { return m_speedAroundAxis; }
    void SetSpeedAroundAxis(float v) { m_speedAroundAxis = v; }
    float GetSpeedAwayFromAxis() const { return m_speedAwayFromAxis; }
    void SetSpeedAwayFromAxis(float v) { m_speedAwayFromAxis = v; }
    float GetSpeedAwayFromCenter() const { return m_speedAwayFromCenter; }
    void SetSpeedAwayFromCenter(float v) { m_speedAwayFromCenter = v; }
    float GetTurbulence() const { return m_turbulence; }
    void SetTurbulence(float v) { m_turbulence = v; }
    float GetTurbulenceSpeed() const { return m_turbulenceSpeed; }
    void SetTurbulenceSpeed(float v) { m_turbulenceSpeed = v; }
    const XVector3& GetTurbulenceFrequency() const { return m_turbulenceFrequency; }
    void SetTurbulenceFrequency(const XVector3& v) { m_turbulenceFrequency = v; }
    const XVector3& GetTurbulenceOffset() const { return m_turbulenceOffset; }
    void SetTurbulenceOffset(const XVector3& v) { m_turbulenceOffset = v; }
    float GetDetailTurbulence() const { return m_detailTurbulence; }
    void SetDetailTurbulence(float v) { m_detailTurbulence = v; }

    bool DescribeFields(XFields& f) override;

private:
    // The only vector here that does not start at zero: a new node points along x, with length 1.
    XVector3 m_direction{1, 0, 0};
    float m_directionalSpeed = 0;
    bool m_invertAttenuation = false;
    float m_speedAlongAxis = 0;
    float m_speedAroundAxis = 0;
    float m_speedAwayFromAxis = 0;
    float m_speedAwayFromCenter = 0;
    float m_turbulence = 0;
    float m_turbulenceSpeed = 0;
    // Starts at (0, 0, 0) through XVector3's own initialisers, as does the offset below.
    XVector3 m_turbulenceFrequency;
    XVector3 m_turbulenceOffset;
    float m_detailTurbulence = 0;
};

} // namespace VRQ
