#include "Uniform.h"

namespace VRQ {

XUniform::XUniform(XModel* model) : XNode(model) {}

void XUniform::DoCopy(XBase* source) {
    if (XUniform* from = NodeCast<XUniform>(source)) {
        m_direction = from->m_direction;
    }
    XField::DoCopy(source);
}

bool XUniform::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("direction", m_direction);
}

} // namespace VRQ
