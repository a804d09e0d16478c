/*
 * Stacks shading layers, each made of a colour, a transparency and a glow input kept at the same
 * index in three parallel arrays. AddLayer and SetNumLayers change the arrays together, and the
 * shader owns the inputs and registers each one while it exists. Reading first empties the stack,
 * then rebuilds it from either the current layout or the older one of three id lists.
 */
#include "LayeredShader.h"

#include "Logger.h"

namespace VRQ {

namespace {
bool InvalidLayerIndex() {
    GetLogger()->Log(kLogError, "invalid layer_index specified");
    return false;
}
// Each layer holds three records of at least 22 bytes.
constexpr size_t kLayerBytes = 3 * 22;
} // namespace

XLayeredShader::XLayeredShader(XModel* model) : XNode(model) {}

// Unregisters and frees the inputs while the base part of the object still exists.
XLayeredShader::~XLayeredShader() { SetNumLayers(0); }

void XLayeredShader::AddLayer(uint32_t colourId, uint32_t transparencyId, uint32_t glowId) {
    XShadingInput* layer[] = {new XShadingInput("colour", colourId), new XShadingInput("transparency", transparencyId),
                              new XShadingInput("glow", glowId)};
    m_colourLayers.PushBack(layer[0]);
    m_transparencyLayers.PushBack(layer[1]);
    m_glowLayers.PushBack(layer[2]);
    for (XShadingInput* input : layer) RegisterInput(input);
}

// Growing adds unconnected layers; shrinking drops them from the end. Going from 5 layers to 2
// frees indices 2, 3 and 4.
void XLayeredShader::SetNumLayers(uint32_t count) {
    while (GetNumLayers() < count) AddLayer();
    for (uint32_t i = count; i < GetNumLayers(); ++i) {
        for (XShadingInput* input : {m_colourLayers[i], m_transparencyLayers[i], m_glowLayers[i]}) {
            // Must come before the delete, or the registration would be left with a dangling
            // pointer.
            UnregisterInput(input);
            delete input;
        }
    }
    // The arrays are cut only after the loop, since GetNumLayers bounds it.
    if (count < GetNumLayers()) {
        m_colourLayers.Resize(count);
        m_transparencyLayers.Resize(count);
        m_glowLayers.Resize(count);
    }
}

// Sets all three connections at once; a null node disconnects its input instead of keeping the old
// one.
bool XLayeredShader::SetLayer(uint32_t index, XBase* colour, XBase* transparency, XBase* glow) {
    if (index >= GetNumLayers()) return InvalidLayerIndex();
    m_colourLayers[index]->SetConnectedId(colour ? colour->GetId() : 0);
    m_transparencyLayers[index]->SetConnectedId(transparency ? transparency->GetId() : 0);
    m_glowLayers[index]->SetConnectedId(glow ? glow->GetId() : 0);
    return true;
}

XShadingNode* XLayeredShader::LayerNode(const XArray<XShadingInput*>& layers, uint32_t index) const {
    if (index >= layers.Size()) return InvalidLayerIndex(), nullptr;
    return ConnectedNode(*layers[index]);
}

void XLayeredShader::SetIsTexture(uint32_t value) {
    // Other values are ignored and the flag keeps its old setting.
    if (value <= 1) m_compositingFlag = value;
}

bool XLayeredShader::DescribeFields(XFields& f) {
    if (!XSurfaceShader::DescribeFields(f)) return false;
    // A read replaces the layers; those made before a failure stay owned here.
    if (f.IsReading()) SetNumLayers(0);
    return f.Since(4) ? DescribeLayers(f) : ReadOldLayers(f);
}

// The count is passed with the least size of a layer, which lets a read weigh it against the data
// before layers are made.
bool XLayeredShader::DescribeLayers(XFields& f) {
    uint32_t count = GetNumLayers();
    if (!f.Line(XKey("compositing_flag").Indent(""), m_compositingFlag) || !f.Key(XKey("inputs").Indent("")) ||
        !DescribeCount(f, count, kLayerBytes) || !f.EndLine())
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        // A read needs the layer to exist before its inputs can be filled; text output puts a
        // blank line between layers.
        if (f.IsReading()) AddLayer();
        else if (i > 0 && f.TextOut()) *f.TextOut() << '\n';
        if (!(m_colourLayers[i]->Describe(f, "\t\t") && m_transparencyLayers[i]->Describe(f, "\t\t") &&
              m_glowLayers[i]->Describe(f, "\t\t")))
            return false;
    }
    return true;
}

// Here the compositing flag comes last, not first as in DescribeLayers.
bool XLayeredShader::ReadOldLayers(XFields& f) {
    XArray<uint32_t> colour, transparency, glow;
    if (!(f.ArrayLine("colour_inputs", colour) && f.ArrayLine("transparency_inputs", transparency) &&
          f.ArrayLine("glow_inputs", glow)))
        return false;
    // Checked before a layer is made, because entry i of each list belongs to layer i: 3 colours
    // with 2 glows is refused.
    if (transparency.Size() != colour.Size() || glow.Size() != colour.Size()) {
        GetLogger()->Log(kLogError, "Layered Shader inputs are invalid. Aborting the reading of the layered shader");
        return false;
    }
    for (uint32_t i = 0; i < colour.Size(); ++i) AddLayer(colour[i], transparency[i], glow[i]);
    return f.Line("compositing_flag", m_compositingFlag);
}

} // namespace VRQ
