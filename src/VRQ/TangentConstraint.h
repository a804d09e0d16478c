#pragma once
// XTangentConstraint: type "tangentConstraint", id 99, chunk keyword "TANGENT_CONSTRAINT": aligns the constrained node with the tangent of its target curve.
#include "Constraint.h"

namespace VRQ {

class XTangentConstraint : public XNode<XConstraint, 99> {
public:
    explicit XTangentConstraint(XModel* model);

    const XVector3& GetAimVector() const { return m_aimVector; }
    void SetAimVector(const XVector3& v) { m_aimVector = v; }
    const XVector3& GetUpVector() const { return m_upVector; }
    void SetUpVector(const XVector3& v) { m_upVector = v; }

    bool DescribeFields(XFields& f) override;

private:
    XVector3 m_aimVector{1, 0, 0};
    XVector3 m_upVector{0, 1, 0};
};

} // namespace VRQ
