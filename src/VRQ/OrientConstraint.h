#pragma once
// XOrientConstraint: type "orientConstraint", id 95, chunk keyword "ORIENT_CONSTRAINT": drives the orientation of the constrained node.
#include "Constraint.h"

namespace VRQ {

class XOrientConstraint : public XNode<XConstraint, 95> {
public:
    explicit XOrientConstraint(XModel* model);

    const XVector3& GetOffset() const { return m_offset; }
    void SetOffset(const XVector3& v) { m_offset = v; }

    bool DescribeFields(XFields& f) override;

private:
    XVector3 m_offset;
};

} // namespace VRQ
