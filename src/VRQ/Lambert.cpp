/*
 * Sets up the Lambert channels on top of the common material and describes them to the file code.
 * DescribeFields handles the layout from version 4 on, while DescribeOldChannels passes a table of
 * pointers to the same members, so both layouts fill one set of inputs. The map accessors work on
 * connected node ids and look the node up on demand.
 */
#include "Lambert.h"

namespace VRQ {

XLambert::XLambert(XModel* model)
    : XNode(model), m_ambient("ambient_colour", XColour(0.2f, 0.2f, 0.2f, 1)), m_incandescence("incandescence"),
      m_transparency("transparency"), m_bumpMap("bump_map"), m_envMap("env_map") {
    RegisterInput(&m_ambient);
    RegisterInput(&m_incandescence);
    RegisterInput(&m_transparency);
    RegisterInput(&m_bumpMap);
}

bool XLambert::DescribeFields(XFields& f) {
    return XMaterial::DescribeFields(f) &&
           (!f.Since(4) || (m_ambient.Describe(f) && m_incandescence.Describe(f) && m_transparency.Describe(f) &&
                            m_bumpMap.DescribeReference(f) && m_envMap.DescribeReference(f)));
}

// The layout points into this object, so it must not outlive the material.
XOldMaterialLayout XLambert::OldLambertLayout() {
    XOldMaterialLayout layout;
    layout.channels[XOldMaterialLayout::kAmbient] = &m_ambient;
    layout.channels[XOldMaterialLayout::kColour] = &Colour();
    layout.channels[XOldMaterialLayout::kIncandescence] = &m_incandescence;
    layout.channels[XOldMaterialLayout::kTransparency] = &m_transparency;
    // One bit per channel, at the position of the channel's enum value.
    layout.strictNames = 1u << XOldMaterialLayout::kAmbient | 1u << XOldMaterialLayout::kColour |
                         1u << XOldMaterialLayout::kSpecular;
    layout.specularInText = false;
    layout.bumpMap = &m_bumpMap.ConnectedId();
    layout.envMap = &m_envMap.ConnectedId();
    return layout;
}

bool XLambert::DescribeOldChannels(XFields& f) { return DescribeOldMaterial(f, OldLambertLayout(), __FILE__); }

XBase* XLambert::GetBumpMap() const { return NodeOfType(m_bumpMap.GetConnectedId(), 3); }
XBase* XLambert::GetEnvMap() const { return NodeOfType(m_envMap.GetConnectedId(), 4); }

// A refused node leaves the old reference in place. The node's type is not checked here; the
// getters ask for type 3 or 4 when they look the id up.
bool XLambert::SetReference(XShadingInput& input, XBase* node) {
    if (!node) {
        input.SetConnectedId(0);
        return true;
    }
    if (!IsInModel(node)) return false;
    input.SetConnectedId(node->GetId());
    return true;
}

} // namespace VRQ
