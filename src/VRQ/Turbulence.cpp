#include "Turbulence.h"

namespace VRQ {

XTurbulence::XTurbulence(XModel* model) : XNode(model) {}

bool XTurbulence::DescribeFields(XFields& f) {
    if (!XField::DescribeFields(f) || !f.Line("frequency", m_frequency)) return false;
    if (f.Since(4)) return f.Line("phase", m_phase);
    // Files before version 4 hold one phase for all three axes.
    float phase = 0;
    if (!f.Line("phase", phase)) return false;
    m_phase.x = m_phase.y = m_phase.z = phase;
    return true;
}

} // namespace VRQ
