/*
 * Holds the placement as a node id that GetPlacement resolves when asked, carries it in binary
 * after the texture's own fields, and zeroes it when the placed node dies.
 */
#include "EnvMap.h"

namespace VRQ {

XEnvMap::XEnvMap(XModel* model) : XNode(model) {}

bool XEnvMap::DescribeFields(XFields& f) {
    return XTexture::DescribeFields(f) && (f.IsText() || f.Value(m_placementId));
}

bool XEnvMap::NodeDeath(uint32_t dyingId) {
    if (m_placementId == dyingId) {
        m_placementId = 0;
        return true;
    }
    return XTexture::NodeDeath(dyingId);
}

XBase* XEnvMap::GetPlacement() const { return NodeOfType(m_placementId, XBase::kTypeId); }

bool XEnvMap::SetPlacement(XBase* node) {
    m_placementId = node ? node->GetId() : 0;
    return true;
}

} // namespace VRQ
