#pragma once
// Custom nodes: nodes of a NEW_NODE type. Each of the ten kinds is its built-in
// base class plus the definition it was made from, with a type id of its own;
// it reads and writes its base class's body under the definition's header.
#include <string>

#include "Base.h"
#include "Bone.h"
#include "Deformer.h"
#include "Emitter.h"
#include "Field.h"
#include "HwShader.h"
#include "Light.h"
#include "Material.h"
#include "NewNode.h"
#include "Shape.h"

namespace VRQ {

template <class Base, int TypeId>
class XCustomNode : public XNode<Base, TypeId> {
public:
    XCustomNode(XModel* model, XNewNode* definition) : XNode<Base, TypeId>(model), m_definition(definition) {}

    // The base class's body, then the body text kept for this node.
    bool WriteChunk(XTextOut& out) override { return Base::WriteChunk(out) && WriteBody(out) && out.Good(); }
    // The base class's body; the words after it are left to the chunk footer,
    // which skips them and reads the extra attributes among them.
    bool ReadChunk(XTextIn& in) override { return Base::ReadChunk(in) && ReadBody(in) && in.Good(); }
    // The copy takes nothing from its source.
    void DoCopy(XBase*) override {}
    const char* CustomKeyword() const override { return GetKeyword(); }
    // The body text is a part of the text form only.
    const char* LostInBinary() const override { return m_body.empty() ? nullptr : "its own lines"; }

    virtual bool WriteBody(XTextOut& out) {
        if (!m_body.empty()) {
            out << m_body;
            if (m_body.back() != '\n') out << '\n';
        }
        return out.Good();
    }
    virtual bool ReadBody(XTextIn& in) { return in.Good(); }
    const char* GetKeyword() const { return m_definition ? m_definition->GetHeader().c_str() : nullptr; }

    XNewNode* GetDefinition() const { return m_definition; }
    std::string& Body() { return m_body; }

private:
    XNewNode* m_definition;
    std::string m_body;
};

using XCustomBaseNode = XCustomNode<XBase, 1>;
using XCustomMaterial = XCustomNode<XMaterial, 17>;
using XCustomObject = XCustomNode<XShape, 85>;
using XCustomLight = XCustomNode<XLight, 84>;
using XCustomTransform = XCustomNode<XBone, 88>;
using XCustomEmitter = XCustomNode<XEmitter, 102>;
using XCustomField = XCustomNode<XField, 104>;

// A custom deformer: the deformer part, as the library writes it ("affected" and, from
// version 4, "envelope_weight") or as the exporter writes a script-declared deformer
// ("affects" and the ids only), then the chunk's own lines, kept as the body.
class XCustomDeformer : public XCustomNode<XDeformer, 115> {
public:
    using XCustomNode::XCustomNode;
    bool ReadChunk(XTextIn& in) override;
    // Reads the body up to the chunk's closing brace, which is left to the chunk footer,
    // or up to an EXTRA_ATTRIBUTES block, which it reads.
    bool ReadBody(XTextIn& in) override;
};
using XCustomAnim = XCustomNode<XBase, 134>;
using XCustomHwShader = XCustomNode<XHwShader, 19>;

} // namespace VRQ
