#pragma once
// XRadial: type "radial", id 109, chunk keyword "RADIAL_FIELD": pushes particles away from the field or pulls them in.
#include "Field.h"

namespace VRQ {

class XRadial : public XNode<XField, 109> {
public:
    explicit XRadial(XModel* model);

    float GetRadialType() const { return m_radialType; }
    void SetRadialType(float v) { m_radialType = v; }

    bool DescribeFields(XFields& f) override;

private:
    float m_radialType = 0;
};

} // namespace VRQ
