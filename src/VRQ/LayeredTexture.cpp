#include "LayeredTexture.h"

#include <memory>

#include "Logger.h"

namespace VRQ {

namespace {
constexpr XWord kBlendModeWords[] = {
    {"none", XLayeredTexture::kNone},         {"over", XLayeredTexture::kOver},
    {"in", XLayeredTexture::kIn},             {"out", XLayeredTexture::kOut},
    {"add", XLayeredTexture::kAdd},           {"subtract", XLayeredTexture::kSubtract},
    {"multiply", XLayeredTexture::kMultiply}, {"difference", XLayeredTexture::kDifference},
    {"lighten", XLayeredTexture::kLighten},   {"darken", XLayeredTexture::kDarken},
    {"saturate", XLayeredTexture::kSaturate}, {"desaturate", XLayeredTexture::kDesaturate},
    {"illuminate", XLayeredTexture::kIlluminate},
};
const XWords kBlendModes(kBlendModeWords);

// Each layer record holds at least its id, its colour and a name length.
constexpr size_t kLayerRecordBytes = 22;

std::unique_ptr<XShadingInput> NewLayer() { return std::make_unique<XShadingInput>("texture"); }
} // namespace

XLayeredTexture::XLayeredTexture(XModel* model) : XNode(model) {}

XLayeredTexture::~XLayeredTexture() { ClearLayers(); }

void XLayeredTexture::AddLayer(XShadingInput* layer, int32_t mode) {
    m_layers.PushBack(layer);
    m_modes.PushBack(mode);
    RegisterInput(layer);
}

void XLayeredTexture::ClearLayers() {
    for (XShadingInput* layer : m_layers) {
        UnregisterInput(layer);
        delete layer;
    }
    m_layers.Clear();
    m_modes.Clear();
}

bool XLayeredTexture::DescribeFields(XFields& f) {
    if (!XTexture::DescribeFields(f)) return false;
    // A read replaces the layers.
    if (f.IsReading()) ClearLayers();
    return f.IsText() ? DescribeTextLayers(f) : DescribeBinaryLayers(f);
}

// "inputs N", then per layer its input line, two tabs deep, ended by " mode WORD".
// Layers are made as their lines arrive; one whose line fails is dropped.
bool XLayeredTexture::DescribeTextLayers(XFields& f) {
    uint32_t count = GetNumLayers();
    if (!(f.Key(XKey("inputs").Indent("")) && f.Value(count) && f.EndLine())) return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<XShadingInput> read = f.IsReading() ? NewLayer() : nullptr;
        XShadingInput& layer = read ? *read : *m_layers[i];
        // A mode outside the table is written as the first word, none.
        uint32_t mode = read ? static_cast<uint32_t>(kNone) : static_cast<uint32_t>(GetMode(i));
        std::string unknown;
        if (!(layer.DescribeLine(f, "\t\t") && f.WordLine(XKey("mode").Indent(" "), mode, kBlendModes, unknown)))
            return false;
        if (read) AddLayer(read.release(), static_cast<int32_t>(mode));
    }
    return true;
}

// The modes, the layer count, then the layer records. A file whose mode count
// differs from its layer count is refused: the library never writes one.
bool XLayeredTexture::DescribeBinaryLayers(XFields& f) {
    XArray<int32_t> readModes;
    XArray<int32_t>& modes = f.IsWriting() ? m_modes : readModes;
    uint32_t count = GetNumLayers();
    if (!(f.Array(modes, XTextLayout::kInline) && DescribeCount(f, count, kLayerRecordBytes))) return false;
    if (f.IsWriting()) {
        for (XShadingInput* layer : m_layers)
            if (!layer->Describe(f)) return false;
        return true;
    }
    if (modes.Size() != count) {
        GetLogger()->Logf(kLogError, "LayeredTexture \"%s\": %u blend modes for %u layers", GetName(), modes.Size(),
                          count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<XShadingInput> layer = NewLayer();
        if (!layer->Describe(f)) return false;
        AddLayer(layer.release(), modes[i]);
    }
    return true;
}

} // namespace VRQ
