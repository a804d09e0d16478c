#include "ShadingNode.h"

#include "Logger.h"
#include "Model.h"

namespace VRQ {

namespace {
// The text form writes an input's name as its line's key and reads the key back against the
// input's own name, case aside: a binary name that would not match is refused as text refuses it.
bool SameKey(std::string a, std::string b) {
    LowerCase(a);
    LowerCase(b);
    return a == b;
}
} // namespace

bool XShadingInput::DescribeLine(XFields& f, const char* indent) {
    if (f.GetForm() == XFields::kBinaryRead) {
        std::string name;
        if (!(f.Value(m_connectedId) && f.Value(m_colour) && f.Value(name))) return false;
        if (SameKey(name, m_name)) return true;
        GetLogger()->Logf(kLogError, "The shading input \"%s\" is stored under the name \"%s\"", m_name.c_str(),
                          name.c_str());
        return false;
    }
    if (f.IsBinary()) return f.Value(m_connectedId) && f.Value(m_colour) && f.Value(m_name);
    return f.Key(XKey(m_name.c_str()).Indent(indent)) && f.Value(m_colour) && f.Key(XKey("input").Indent(" ")) &&
           f.Value(m_connectedId);
}

bool XShadingInput::DescribeOld(XFields& f, const char* oldKey, bool nameMustMatch, const char* file) {
    if (f.IsText())
        return f.Key(XKey(oldKey, file, __LINE__)) && f.Value(m_colour) && f.Key(XKey("tex", file, __LINE__)) &&
               f.Value(m_connectedId) && f.EndLine();
    std::string name;
    if (!(f.Value(m_connectedId) && f.Value(m_colour) && f.Value(name))) return false;
    // A record under another name keeps the input's own: the text form writes that name as the
    // key its reader expects, and would not read another back.
    if (name != oldKey && nameMustMatch) return false;
    if (name != oldKey && !SameKey(name, m_name))
        GetLogger()->Logf(kLogWarning, "The shading input \"%s\" stored under the name \"%s\" keeps its own name",
                          m_name.c_str(), name.c_str());
    return true;
}

bool XShadingInput::DescribeReference(XFields& f, const char* file, int line) {
    return f.Line(XKey(m_name.c_str(), file, line), m_connectedId);
}

bool XShadingInput::WriteChunk(XTextOut& out, const char* indent) {
    XTextWriteFields fields(out, nullptr);
    return Describe(fields, indent);
}

bool XShadingInput::ReadChunk(XTextIn& in) {
    XTextReadFields fields(in, nullptr);
    return Describe(fields);
}

bool XShadingInput::DoData(XFileIO& io) {
    XBinaryFields fields(io, nullptr);
    return Describe(fields);
}

bool DescribeCount(XFields& f, uint32_t& count, size_t minRecordBytes) {
    if (!f.Value(count)) return false;
    XFileIO* io = f.IsReading() ? f.Binary() : nullptr;
    return !io || io->Holds(count, minRecordBytes);
}

XShadingNode::XShadingNode(XModel* model) : XNode(model) {}

bool XShadingNode::NodeDeath(uint32_t dyingId) {
    for (XShadingInput* input : m_inputs)
        if (input->GetConnectedId() == dyingId) input->SetConnectedId(0);
    return XBase::NodeDeath(dyingId);
}

void XShadingNode::PreDelete(XIdSet& ids) {
    XBase::PreDelete(ids);
    XModel* model = GetModel();
    if (!model) return;
    const FlagStack& flags = model->GetDeleteFlags();
    // Inputs driven by textures (bit 8) collect nothing: a texture may be shared
    // through nodes that are no shading nodes.
    if (!flags.Test(kDeleteUnsharedMaterials)) return;
    for (XShadingInput* input : m_inputs) {
        if (input->GetConnectedId() == 0) continue;
        XBase* node = model->FindNode(input->GetConnectedId());
        auto* material = node && node->HasFn(7) ? NodeCast<XShadingNode>(node) : nullptr;
        if (material && material->CountInputReferences(GetId()) == 0) ids.insert(material->GetId());
    }
}

uint32_t XShadingNode::CountInputReferences(uint32_t skipId) const {
    XModel* model = GetModel();
    if (!model) return 0;
    XArray<XBase*> nodes;
    model->ListNodes(nodes, kTypeId);
    uint32_t count = 0;
    for (XBase* node : nodes) {
        auto* shading = NodeCast<XShadingNode>(node);
        if (!shading || shading == this || (skipId != 0 && shading->GetId() == skipId)) continue;
        for (const XShadingInput* input : shading->m_inputs)
            if (input->GetConnectedId() == GetId()) ++count;
    }
    return count;
}

XBase* XShadingNode::NodeOfType(uint32_t id, int type) const {
    XBase* node = GetModel() && id ? GetModel()->FindNode(id) : nullptr;
    return node ? node->HasFn(type) : nullptr;
}

XShadingNode* XShadingNode::ConnectedNode(const XShadingInput& input) const {
    return static_cast<XShadingNode*>(NodeOfType(input.GetConnectedId(), kTypeId));
}

void XShadingNode::UnregisterInput(XShadingInput* input) {
    int64_t at = m_inputs.Find(input);
    if (at >= 0) m_inputs.Erase(static_cast<uint32_t>(at));
}

} // namespace VRQ
