#include "Turbulence.h"

namespace VRQ {

XTurbulence::XTurbulence(XModel* model) : XNode(model) {}

void XTurbulence::DoCopy(XBase* source) {
    if (XTurbulence* from = NodeCast<XTurbulence>(source)) {
        m_frequency = from->m_frequency;
        m_phase = from->m_phase;
    }
    XField::DoCopy(source);
}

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
