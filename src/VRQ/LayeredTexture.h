#pragma once
// XLayeredTexture: type "layeredTexture", id 170, chunk keyword
// "LAYERED_TEXTURE". Layers composited first to last, each an input named
// "texture" (a colour and the node driving it) with a blend mode.
#include "Texture.h"

namespace VRQ {

class XLayeredTexture : public XNode<XTexture, 170> {
public:
    enum BlendMode : int32_t {
        kNone, kOver, kIn, kOut, kAdd, kSubtract, kMultiply, kDifference, kLighten, kDarken, kSaturate,
        kDesaturate, kIlluminate
    };

    explicit XLayeredTexture(XModel* model);
    ~XLayeredTexture() override;
    bool DescribeFields(XFields& f) override;

    uint32_t GetNumLayers() const { return m_layers.Size(); }
    // Null for a missing index.
    const XShadingInput* GetLayer(uint32_t index) const { return index < m_layers.Size() ? m_layers[index] : nullptr; }
    // The blend mode of a layer; none for a missing index.
    int32_t GetMode(uint32_t index) const { return index < m_modes.Size() ? m_modes[index] : kNone; }

private:
    // Takes a layer (owned from here on) and registers it as an input.
    void AddLayer(XShadingInput* layer, int32_t mode);
    void ClearLayers();
    bool DescribeTextLayers(XFields& f);
    bool DescribeBinaryLayers(XFields& f);

    XArray<int32_t> m_modes;
    XArray<XShadingInput*> m_layers;
};

} // namespace VRQ
