#include "Newton.h"

namespace VRQ {

XNewton::XNewton(XModel* model) : XNode(model) {}

void XNewton::DoCopy(XBase* source) {
    if (XNewton* from = NodeCast<XNewton>(source)) {
        m_minDistance = from->m_minDistance;
    }
    XField::DoCopy(source);
}

bool XNewton::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("min_distance", m_minDistance);
}

} // namespace VRQ
