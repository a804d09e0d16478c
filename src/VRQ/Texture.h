#pragma once
// XTexture: type "texture", id 2, chunk keyword "TEXTURE". The base of the
// texture nodes: the ids of the 2D texture nodes ("TEXTURE_2D") that carry its
// images. A plain texture keeps them in binary files only; its text body is empty.
#include "ShadingNode.h"

namespace VRQ {

class XTexPlacement2D;

class XTexture : public XNode<XShadingNode, 2> {
public:
    explicit XTexture(XModel* model);
    bool DescribeFields(XFields& f) override;
    // Clears the first image slot the dying node fills, then every input it drives.
    bool NodeDeath(uint32_t dyingId) override;

    uint32_t GetNumTextures() const { return m_textureIds.Size(); }
    // The 2D texture node of slot index; null for an empty slot or a missing index.
    XTexPlacement2D* GetTexture2D(uint32_t index) const;
    // Fills slot index with a 2D texture node (null empties it); false for
    // another kind of node or a missing index.
    bool SetTexture2D(XBase* node, uint32_t index);

protected:
    // Gives the kinds with a fixed number of slots exactly that many (new ones empty).
    void SizeTextureIds(uint32_t count) { m_textureIds.Resize(count, 0u); }
    // A text line holding the id of slot index. A binary file may have left
    // fewer slots than the kind has: a missing one is written as 0, and reading
    // adds the slots up to it.
    bool DescribeTextureId(XFields& f, const XKey& key, uint32_t index);

private:
    XArray<uint32_t> m_textureIds;
};

} // namespace VRQ
