#pragma once
// XUniform: type "uniformField", id 111, chunk keyword "UNIFORM_FIELD": pushes particles along one direction at a constant rate.
#include "Field.h"

namespace VRQ {

class XUniform : public XNode<XField, 111> {
public:
    explicit XUniform(XModel* model);

    const XVector3& GetDirection() const { return m_direction; }
    void SetDirection(const XVector3& v) { m_direction = v; }

    bool DescribeFields(XFields& f) override;

private:
    XVector3 m_direction;
};

} // namespace VRQ
