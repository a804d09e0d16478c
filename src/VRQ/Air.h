/*
 * Holds the settings of an air field as plain values and passes them to XFields through
 * DescribeFields.
 */
#pragma once
// XAir: type "air", id 105, chunk keyword "AIR_FIELD": pushes particles along a direction, as moving air does.
#include "Field.h"

namespace VRQ {

class XAir : public XNode<XField, 105> {
public:
    explicit XAir(XModel* model);

    const XVector3& GetDirection() const { return m_direction; }
    // Stored as given: the vector is not normalised, nor is the speed folded into it.
    void SetDirection(const XVector3& v) { m_direction = v; }
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float v) { m_speed = v; }
    float GetInheritVelocity() const { return m_inheritVelocity; }
    void SetInheritVelocity(float v) { m_inheritVelocity = v; }
    bool GetInheritRotation() const { return m_inheritRotation; }
    void SetInheritRotation(bool v) { m_inheritRotation = v; }
    bool GetComponentOnly() const { return m_componentOnly; }
    void SetComponentOnly(bool v) { m_componentOnly = v; }
    float GetSpread() const { return m_spread; }
    // Does not touch the enable flag: a spread set here leaves GetEnableSpread as it was.
    void SetSpread(float v) { m_spread = v; }
    bool GetEnableSpread() const { return m_enableSpread; }
    void SetEnableSpread(bool v) { m_enableSpread = v; }

    bool DescribeFields(XFields& f) override;

private:
    // A new field points along +Y at speed 1, inherits no velocity or rotation, and has its spread
    // switched off.
    XVector3 m_direction{0, 1, 0};
    float m_speed = 1;
    float m_inheritVelocity = 0;
    bool m_inheritRotation = false;
    bool m_componentOnly = false;
    float m_spread = 0;
    bool m_enableSpread = false;
};

} // namespace VRQ
