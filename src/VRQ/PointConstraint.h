#pragma once
// XPointConstraint: type "pointConstraint", id 97, chunk keyword "POINT_CONSTRAINT": drives the position of the constrained node.
#include "Constraint.h"

namespace VRQ {

class XPointConstraint : public XNode<XConstraint, 97> {
public:
    explicit XPointConstraint(XModel* model);

    const XVector3& GetOffset() const { return m_offset; }
    void SetOffset(const XVector3& v) { m_offset = v; }

    bool DescribeFields(XFields& f) override;

private:
    XVector3 m_offset;
};

} // namespace VRQ
