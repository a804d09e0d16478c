#pragma once
// XNormalConstraint: type "normalConstraint", id 94, chunk keyword "NORMAL_CONSTRAINT": aligns the constrained node with the normals of its target surface.
#include "Constraint.h"

namespace VRQ {

class XNormalConstraint : public XNode<XConstraint, 94> {
public:
    explicit XNormalConstraint(XModel* model);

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
