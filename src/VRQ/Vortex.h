#pragma once
// XVortex: type "vortex", id 113, chunk keyword "VORTEX_FIELD": spins particles around an axis.
#include "Field.h"

namespace VRQ {

class XVortex : public XNode<XField, 113> {
public:
    explicit XVortex(XModel* model);

    const XVector3& GetAxis() const { return m_axis; }
    void SetAxis(const XVector3& v) { m_axis = v; }

    bool DescribeFields(XFields& f) override;

private:
    XVector3 m_axis;
};

} // namespace VRQ
