#pragma once
// XLambert: type "lambert", id 10, chunk keyword "LAMBERT". The diffuse
// material and the base of the specular family.
#include "Material.h"

namespace VRQ {

class XLambert : public XNode<XMaterial, 10> {
public:
    explicit XLambert(XModel* model);
    bool DescribeFields(XFields& f) override;

    void GetAmbient(XColour& colour) const { colour = m_ambient.GetColour(); }
    void SetAmbient(const XColour& colour) { m_ambient.SetColour(colour); }
    // The incandescence channel.
    void GetEmission(XColour& colour) const { colour = m_incandescence.GetColour(); }
    void SetEmission(const XColour& colour) { m_incandescence.SetColour(colour); }
    void GetTransparency(XColour& colour) const { colour = m_transparency.GetColour(); }
    void SetTransparency(const XColour& colour) { m_transparency.SetColour(colour); }
    // The bump map (or environment map) node, or null when the id names none.
    XBase* GetBumpMap() const;
    XBase* GetEnvMap() const;
    // Null clears the reference; a node of another document is refused.
    bool SetBumpMap(XBase* node) { return SetReference(m_bumpMap, node); }
    bool SetEnvMap(XBase* node) { return SetReference(m_envMap, node); }

protected:
    bool DescribeOldChannels(XFields& f) override;
    // The old layout of the Lambert family; the specular materials keep the
    // specular channel and the shininess the Lambert drops.
    XOldMaterialLayout OldLambertLayout();

private:
    bool SetReference(XShadingInput& input, XBase* node);

    XShadingInput m_ambient;
    XShadingInput m_incandescence;
    XShadingInput m_transparency;
    XShadingInput m_bumpMap;
    // Not registered as an input: deleting the map leaves the id in place.
    XShadingInput m_envMap;
};

} // namespace VRQ
