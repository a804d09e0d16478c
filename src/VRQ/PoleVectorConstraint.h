#pragma once
// XPoleVectorConstraint: type "poleVectorConstraint", id 172, chunk keyword "POLE_VECTOR_CONSTRAINT": a point constraint on the pole vector of an IK chain, with the space of the pivot.
#include "PointConstraint.h"

namespace VRQ {

class XPoleVectorConstraint : public XNode<XPointConstraint, 172> {
public:
    explicit XPoleVectorConstraint(XModel* model);

    const XMatrix& GetPivotSpace() const { return m_pivotSpace; }
    void SetPivotSpace(const XMatrix& v) { m_pivotSpace = v; }

    bool DescribeFields(XFields& f) override;

private:
    XMatrix m_pivotSpace;
};

} // namespace VRQ
