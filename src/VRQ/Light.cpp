#include "Light.h"

namespace VRQ {

XLight::XLight(XModel* model) : XNode(model) {}

bool XLight::DescribeFields(XFields& f) {
    return XShape::DescribeFields(f) &&
           f.Line(XKey("colour").Separator("\t\t"), m_colour.r, m_colour.g, m_colour.b) &&
           f.Line(Tab("intensity"), m_intensity) &&
           f.Line(Tab("shadow_colour"), m_shadowColour.r, m_shadowColour.g, m_shadowColour.b) &&
           // The emit flags came with version 4.
           (!f.Since(4) || (f.Line("emit_ambient", m_emitAmbient) && f.Line("emit_diffuse", m_emitDiffuse) &&
                            f.Line("emit_specular", m_emitSpecular)));
}

void XLight::DoCopy(XBase* source) {
    XLight* from = NodeCast<XLight>(source);
    if (!from || !IsCopySource(source)) return;
    XShape::DoCopy(source);
    // The files carry the colours without their alpha; a copy keeps it.
    m_colour.a = from->m_colour.a;
    m_shadowColour.a = from->m_shadowColour.a;
}

} // namespace VRQ
