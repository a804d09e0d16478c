#pragma once
// XScaleConstraint: type "scaleConstraint", id 98, chunk keyword "SCALE_CONSTRAINT": drives the scale of the constrained node.
#include "Constraint.h"

namespace VRQ {

class XScaleConstraint : public XNode<XConstraint, 98> {
public:
    explicit XScaleConstraint(XModel* model);

    const XVector3& GetOffset() const { return m_offset; }
    void SetOffset(const XVector3& v) { m_offset = v; }

    bool DescribeFields(XFields& f) override;

private:
    XVector3 m_offset;
};

} // namespace VRQ
