/*
 * Adds a specular channel to the Lambert material's fields, and hands that channel and the
 * shininess to the shared reader of old material layouts.
 */
#include "Specular.h"

namespace VRQ {

XSpecular::XSpecular(XModel* model) : XNode(model), m_specular("specular_colour") { RegisterInput(&m_specular); }

// When Since(4) is false, the channel is skipped and keeps its value.
bool XSpecular::DescribeFields(XFields& f) {
    return XLambert::DescribeFields(f) && (!f.Since(4) || m_specular.Describe(f));
}

bool XSpecular::DescribeOldSpecular(XFields& f, const char* file) {
    XOldMaterialLayout layout = OldLambertLayout();
    layout.channels[XOldMaterialLayout::kSpecular] = &m_specular;
    layout.specularInText = true;
    layout.shininess = &m_shininess;
    return DescribeOldMaterial(f, layout, file);
}

} // namespace VRQ
