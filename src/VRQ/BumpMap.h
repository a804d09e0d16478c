#pragma once
// XBumpMap: type "bumpMap", id 3, chunk keyword "BUMP_MAP". A bump texture
// (its one image slot) and the depth of the bump.
#include "Texture.h"

namespace VRQ {

class XBumpMap : public XNode<XTexture, 3> {
public:
    explicit XBumpMap(XModel* model);
    bool DescribeFields(XFields& f) override;

    float GetBumpDepth() const { return m_bumpDepth; }
    void SetBumpDepth(float depth) { m_bumpDepth = depth; }
    // The bump texture: a 2D texture node.
    XTexPlacement2D* GetPlacement() const { return GetTexture2D(0); }
    bool SetPlacement(XBase* node) { return SetTexture2D(node, 0); }

private:
    float m_bumpDepth = 0;
};

} // namespace VRQ
