/*
 * Keeps its 2D texture nodes as ids, looked up again at each request, with 0 marking an empty
 * slot. The array as a whole is described only outside the text form.
 */
#include "Texture.h"

#include "TexPlacement2D.h"

namespace VRQ {

XTexture::XTexture(XModel* model) : XNode(model) {}

bool XTexture::DescribeFields(XFields& f) {
    return XShadingNode::DescribeFields(f) && (f.IsText() || f.Array(m_textureIds, XTextLayout::kInline));
}

bool XTexture::DescribeTextureId(XFields& f, const XKey& key, uint32_t index) {
    uint32_t id = index < m_textureIds.Size() ? m_textureIds[index] : 0;
    if (!f.Line(key, id)) return false;
    // Reading index 2 into an array of one slot grows it to three, leaving slot 1 empty; writing
    // changes nothing.
    if (f.IsReading()) {
        if (index >= m_textureIds.Size()) SizeTextureIds(index + 1);
        m_textureIds[index] = id;
    }
    return true;
}

bool XTexture::NodeDeath(uint32_t dyingId) {
    int64_t at = m_textureIds.Find(dyingId);
    if (at >= 0) m_textureIds[static_cast<uint32_t>(at)] = 0;
    return XShadingNode::NodeDeath(dyingId);
}

XTexPlacement2D* XTexture::GetTexture2D(uint32_t index) const {
    if (index >= m_textureIds.Size()) return nullptr;
    return static_cast<XTexPlacement2D*>(NodeOfType(m_textureIds[index], XTexPlacement2D::kTypeId));
}

bool XTexture::SetTexture2D(XBase* node, uint32_t index) {
    if (index >= m_textureIds.Size()) return false;
    // GetTexture2D casts what it finds to XTexPlacement2D, so other kinds are refused before the
    // slot changes.
    if (node && !node->HasFn(XTexPlacement2D::kTypeId)) return false;
    m_textureIds[index] = node ? node->GetId() : 0;
    return true;
}

} // namespace VRQ
