/*
 * Describes highlight size and roughness, in that order, after the specular fields.
 */
#include "PhongE.h"

namespace VRQ {

XPhongE::XPhongE(XModel* model) : XNode(model) {}

bool XPhongE::DescribeFields(XFields& f) {
    return XSpecular::DescribeFields(f) && f.Line("highlight_size", m_highlightSize) &&
           f.Line("roughness", m_roughness);
}

} // namespace VRQ
