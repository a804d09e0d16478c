#include "Blinn.h"

namespace VRQ {

XBlinn::XBlinn(XModel* model) : XNode(model) {}

bool XBlinn::DescribeFields(XFields& f) {
    if (!(XSpecular::DescribeFields(f) && f.Line("eccentricity", m_eccentricity) &&
          f.Line("specular_roll_off", m_specularRollOff)))
        return false;
    // Sizing and writing text leave the node as it is.
    if (f.GetForm() != XFields::kSize && f.GetForm() != XFields::kTextWrite) m_shininess = (1 - m_eccentricity) * 90;
    return true;
}

} // namespace VRQ
