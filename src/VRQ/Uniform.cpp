/*
 * Describes the shared field values first, then adds the direction after them.
 */
#include "Uniform.h"

namespace VRQ {

XUniform::XUniform(XModel* model) : XNode(model) {}

bool XUniform::DescribeFields(XFields& f) {
    return XField::DescribeFields(f) &&
           f.Line("direction", m_direction);
}

} // namespace VRQ
