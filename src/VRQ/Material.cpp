/*
 * Describes a material's fields in both file layouts and finds the instances that use it. From
 * version 4 on, the shading node's fields, the shader id and the colour follow each other; older
 * bodies go through DescribeOldChannels, where a concrete class can pass a layout to
 * DescribeOldMaterial.
 */
#include "Material.h"

#include "Instance.h"
#include "Model.h"

namespace VRQ {

XMaterial::XMaterial(XModel* model) : XNode(model), m_colour("colour", XColour(0.65f, 0.65f, 0.65f, 1)) {
    RegisterInput(&m_colour);
}

bool XMaterial::DescribeFields(XFields& f) {
    if (!f.Since(4)) return DescribeOldChannels(f);
    return XShadingNode::DescribeFields(f) && f.Line("hw_shader", m_hardwareShaderId) && m_colour.Describe(f);
}

bool XMaterial::DescribeOldMaterial(XFields& f, const XOldMaterialLayout& layout, const char* file) {
    static const char* const kOldKeys[XOldMaterialLayout::kChannels] = {"ambient_color", "color", "specular_color",
                                                                        "incandescence", "transparency"};
    for (int c = 0; c < XOldMaterialLayout::kChannels; ++c) {
        // Skipping the line keeps the text in step: this layout has no specular line to consume.
        if (c == XOldMaterialLayout::kSpecular && f.IsText() && !layout.specularInText) continue;
        // A channel without a target is still read, into this temporary, so that the next one
        // starts at the right place.
        XShadingInput dropped(kOldKeys[c]);
        XShadingInput& into = layout.channels[c] ? *layout.channels[c] : dropped;
        if (!into.DescribeOld(f, kOldKeys[c], (layout.strictNames >> c) & 1u, file)) return false;
    }
    float shininess = 0;
    uint32_t bumpMap = 0, envMap = 0;
    if (f.IsBinary() && !f.Value(layout.shininess ? *layout.shininess : shininess)) return false;
    return f.Line(XKey("bump_map", file, __LINE__), layout.bumpMap ? *layout.bumpMap : bumpMap) &&
           f.Line(XKey("env_map", file, __LINE__), layout.envMap ? *layout.envMap : envMap) &&
           f.Line(XKey("hw_shader", file, __LINE__), m_hardwareShaderId);
}

XOldMaterialLayout OldSurfaceLayout(XShadingInput& colour, XShadingInput* transparency) {
    XOldMaterialLayout layout;
    layout.channels[XOldMaterialLayout::kColour] = &colour;
    layout.channels[XOldMaterialLayout::kTransparency] = transparency;
    // Sets bit 1, so only the colour record has its name enforced.
    layout.strictNames = 1u << XOldMaterialLayout::kColour;
    return layout;
}

bool XMaterial::ListInstances(XArray<XInstance*>& out) const {
    if (!GetModel()) return true;
    // An instance with groups is judged by its groups alone; its own material id counts only
    // without them.
    for (XInstance* instance : GetModel()->Instances()) {
        if (!instance->HasMaterialGroups()) {
            if (instance->GetMaterialId() == GetId()) out.PushBack(instance);
            continue;
        }
        for (uint32_t g = 0; g < instance->GetNumMaterialGroups(); ++g)
            if (instance->GetGroup(g)->material == GetId()) out.PushBack(instance);
    }
    return true;
}

// A loaded id may name a node of another type, so the type is tested at each lookup.
XBase* XMaterial::GetHardwareShader() const { return NodeOfType(m_hardwareShaderId, 18); }

bool XMaterial::SetHardwareShader(XBase* node) {
    // A refused node, null included, leaves the old id in place.
    if (!node || !node->HasFn(18)) return false;
    m_hardwareShaderId = node->GetId();
    return true;
}

} // namespace VRQ
