#pragma once
// XEnvMap: type "envMap", id 4, abstract. An environment texture placed in
// space by a placement node of any kind.
#include "Texture.h"

namespace VRQ {

class XEnvMap : public XNode<XTexture, 4> {
public:
    explicit XEnvMap(XModel* model);
    // Binary only: each kind writes the placement at its own place in text.
    bool DescribeFields(XFields& f) override;
    // A dying placement is cleared and nothing else is looked at.
    bool NodeDeath(uint32_t dyingId) override;

    XBase* GetPlacement() const;
    // Takes any node; null clears the placement.
    bool SetPlacement(XBase* node);

protected:
    uint32_t& PlacementId() { return m_placementId; }

private:
    uint32_t m_placementId = 0;
};

} // namespace VRQ
