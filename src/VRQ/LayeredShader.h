#pragma once
// XLayeredShader: type "layeredShader", id 14, chunk keyword "LAYERED_SHADER".
// A surface shader compositing any number of layers, each a colour, a
// transparency and a glow channel, usually driven by other materials or textures.
#include "SurfaceShader.h"

namespace VRQ {

class XLayeredShader : public XNode<XSurfaceShader, 14> {
public:
    explicit XLayeredShader(XModel* model);
    ~XLayeredShader() override;
    bool DescribeFields(XFields& f) override;

    uint32_t GetNumLayers() const { return m_colourLayers.Size(); }
    // New layers are black and unconnected; dropped layers' inputs are destroyed.
    void SetNumLayers(uint32_t count);
    // Connects the three channels of a layer (null: not connected).
    bool SetLayer(uint32_t index, XBase* colour, XBase* transparency, XBase* glow);
    XShadingNode* GetColourLayer(uint32_t index) const { return LayerNode(m_colourLayers, index); }
    XShadingNode* GetTransparencyLayer(uint32_t index) const { return LayerNode(m_transparencyLayers, index); }
    XShadingNode* GetGlowLayer(uint32_t index) const { return LayerNode(m_glowLayers, index); }
    // The layers form a texture when the compositing flag is 1.
    bool GetIsTexture() const { return m_compositingFlag == 1; }
    // Takes 0 or 1 only.
    void SetIsTexture(uint32_t value);

protected:
    bool DescribeOldChannels(XFields& f) override { return DescribeOldSurface(f, __FILE__); }

private:
    // Appends one layer, owned here and registered as three inputs.
    void AddLayer(uint32_t colourId = 0, uint32_t transparencyId = 0, uint32_t glowId = 0);
    bool DescribeLayers(XFields& f);
    bool ReadOldLayers(XFields& f);
    XShadingNode* LayerNode(const XArray<XShadingInput*>& layers, uint32_t index) const;

    XArray<XShadingInput*> m_colourLayers;
    XArray<XShadingInput*> m_transparencyLayers;
    XArray<XShadingInput*> m_glowLayers;
    uint32_t m_compositingFlag = 0;
};

} // namespace VRQ
