#pragma once
// XSurfaceShader: type "surfaceShader", id 13, chunk keyword "SURFACE_SHADER".
// A flat shader: the material's colour and a transparency channel; the base of
// the layered and the ramp shader.
#include "Material.h"

namespace VRQ {

class XSurfaceShader : public XNode<XMaterial, 13> {
public:
    explicit XSurfaceShader(XModel* model);
    bool DescribeFields(XFields& f) override;

    void GetTransparency(XColour& colour) const { colour = m_transparency.GetColour(); }
    void SetTransparency(const XColour& colour) { m_transparency.SetColour(colour); }

protected:
    bool DescribeOldChannels(XFields& f) override { return DescribeOldSurface(f, __FILE__); }
    // The old channels of the surface shaders: only the colour, the transparency
    // and the hardware shader survive.
    bool DescribeOldSurface(XFields& f, const char* file);

private:
    XShadingInput m_transparency;
};

} // namespace VRQ
