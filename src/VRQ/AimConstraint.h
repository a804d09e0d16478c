#pragma once
// XAimConstraint: type "aimConstraint", id 92, chunk keyword "AIM_CONSTRAINT": aims the constrained node at its targets.
#include "Constraint.h"

namespace VRQ {

class XAimConstraint : public XNode<XConstraint, 92> {
public:
    explicit XAimConstraint(XModel* model);

    const XVector3& GetAimVector() const { return m_aimVector; }
    void SetAimVector(const XVector3& v) { m_aimVector = v; }
    const XVector3& GetUpVector() const { return m_upVector; }
    void SetUpVector(const XVector3& v) { m_upVector = v; }
    const XVector3& GetOffset() const { return m_offset; }
    void SetOffset(const XVector3& v) { m_offset = v; }

    bool DescribeFields(XFields& f) override;

private:
    XVector3 m_aimVector{1, 0, 0};
    XVector3 m_upVector{0, 1, 0};
    XVector3 m_offset;
};

} // namespace VRQ
