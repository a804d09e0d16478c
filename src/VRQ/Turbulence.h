#pragma once
// XTurbulence: type "turbulence", id 110, chunk keyword "TURBULENCE_FIELD": moves particles irregularly.
#include "Field.h"

namespace VRQ {

class XTurbulence : public XNode<XField, 110> {
public:
    explicit XTurbulence(XModel* model);

    float GetFrequency() const { return m_frequency; }
    void SetFrequency(float v) { m_frequency = v; }
    const XVector3& GetPhase() const { return m_phase; }
    void SetPhase(const XVector3& v) { m_phase = v; }

    bool DescribeFields(XFields& f) override;

private:
    float m_frequency = 1;
    XVector3 m_phase;
};

} // namespace VRQ
