#pragma once
// XGravity: type "gravity", id 107, chunk keyword "GRAVITY_FIELD": accelerates particles along a direction.
#include "Field.h"

namespace VRQ {

class XGravity : public XNode<XField, 107> {
public:
    explicit XGravity(XModel* model);

    const XVector3& GetDirection() const { return m_direction; }
    void SetDirection(const XVector3& v) { m_direction = v; }

    bool DescribeFields(XFields& f) override;

private:
    XVector3 m_direction{0, -1, 0};
};

} // namespace VRQ
