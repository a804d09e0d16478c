#pragma once
// XLookAtConstraint: type "lookAt", id 171, chunk keyword "LOOK_AT_CONSTRAINT": an aim constraint that also keeps a distance and a twist.
#include "AimConstraint.h"

namespace VRQ {

class XLookAtConstraint : public XNode<XAimConstraint, 171> {
public:
    explicit XLookAtConstraint(XModel* model);

    float GetDistanceBetween() const { return m_distanceBetween; }
    void SetDistanceBetween(float v) { m_distanceBetween = v; }
    float GetTwist() const { return m_twist; }
    void SetTwist(float v) { m_twist = v; }

    bool DescribeFields(XFields& f) override;

private:
    float m_distanceBetween = 0;
    float m_twist = 0;
};

} // namespace VRQ
