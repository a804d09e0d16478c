#pragma once
// XNewton: type "newton", id 108, chunk keyword "NEWTON_FIELD": attracts particles towards the field.
#include "Field.h"

namespace VRQ {

class XNewton : public XNode<XField, 108> {
public:
    explicit XNewton(XModel* model);

    float GetMinDistance() const { return m_minDistance; }
    void SetMinDistance(float v) { m_minDistance = v; }

    bool DescribeFields(XFields& f) override;

private:
    float m_minDistance = 0;
};

} // namespace VRQ
