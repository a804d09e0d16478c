#pragma once
// XDrag: type "drag", id 106, chunk keyword "DRAG_FIELD": slows particles down, optionally along a direction only.
#include "Field.h"

namespace VRQ {

class XDrag : public XNode<XField, 106> {
public:
    explicit XDrag(XModel* model);

    const XVector3& GetDirection() const { return m_direction; }
    void SetDirection(const XVector3& v) { m_direction = v; }
    bool GetUseDirection() const { return m_useDirection; }
    void SetUseDirection(bool v) { m_useDirection = v; }

    bool DescribeFields(XFields& f) override;

private:
    XVector3 m_direction{0, 1, 0};
    bool m_useDirection = false;
};

} // namespace VRQ
