/*
 * Adds one transparency input to the material and its fields.
 */
#include "SurfaceShader.h"

namespace VRQ {

XSurfaceShader::XSurfaceShader(XModel* model) : XNode(model), m_transparency("transparency") {
    RegisterInput(&m_transparency);
}

bool XSurfaceShader::DescribeFields(XFields& f) {
    // Files before version 4 hold no transparency, so it is neither read nor written for them.
    return XMaterial::DescribeFields(f) && (!f.Since(4) || m_transparency.Describe(f));
}

bool XSurfaceShader::DescribeOldSurface(XFields& f, const char* file) {
    return DescribeOldMaterial(f, OldSurfaceLayout(Colour(), &m_transparency), file);
}

} // namespace VRQ
