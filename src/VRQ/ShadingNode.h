#pragma once
// XShadingNode: type "shadingNode", id 168, abstract. The base of every node of
// a shading network: a list of named inputs, each a colour that another node
// (usually a texture) may drive. The base reads and writes none of them; each
// derived class describes its own inputs in its own order.
#include <string>

#include "Base.h"

namespace VRQ {

// One named colour channel of a shading node and the id of the node driving it
// (0: none). Text: "<indent><name> r g b a input <id>"; binary: the id, the
// four floats, then the name.
class XShadingInput {
public:
    explicit XShadingInput(std::string name) : m_name(std::move(name)) {}
    XShadingInput(std::string name, uint32_t connectedId) : m_name(std::move(name)), m_connectedId(connectedId) {}
    XShadingInput(std::string name, const XColour& colour) : m_name(std::move(name)), m_colour(colour) {}

    const std::string& GetName() const { return m_name; }
    uint32_t GetConnectedId() const { return m_connectedId; }
    void SetConnectedId(uint32_t id) { m_connectedId = id; }
    uint32_t& ConnectedId() { return m_connectedId; }
    const XColour& GetColour() const { return m_colour; }
    void SetColour(const XColour& colour) { m_colour = colour; }

    // The text line (the indent is the caller's: one tab in a chunk body) or
    // the binary record. Reading text keeps the name and checks the key
    // against it; reading binary takes the file's name.
    bool Describe(XFields& f, const char* indent = "\t") { return DescribeLine(f, indent) && f.EndLine(); }
    // The same without the line end, for layouts that add values to the line.
    bool DescribeLine(XFields& f, const char* indent = "\t");
    // A channel line or record of the version-3 layouts: "<key> r g b a tex <id>"
    // and a record whose name is the old key. A record named oldKey is renamed
    // to this input's name; any other name fails when nameMustMatch is set and
    // is taken as it is otherwise. Text mismatches name the given source file.
    bool DescribeOld(XFields& f, const char* oldKey, bool nameMustMatch, const char* file);

    // A reference line: "\t<name> <id>" in text, the id alone in binary.
    bool DescribeReference(XFields& f, const char* file = __builtin_FILE(), int line = __builtin_LINE());

    bool WriteChunk(XTextOut& out, const char* indent = "\t");
    bool ReadChunk(XTextIn& in);
    bool DoData(XFileIO& io);
    uint32_t GetDataSize() const { return static_cast<uint32_t>(22 + m_name.size()); }

private:
    std::string m_name;
    uint32_t m_connectedId = 0;
    XColour m_colour{0, 0, 0, 1};
};

// A count of records read from a file: in binary it must leave room for that
// many records of at least minRecordBytes each before anything is made for them.
bool DescribeCount(XFields& f, uint32_t& count, size_t minRecordBytes);

class XShadingNode : public XNode<XBase, 168> {
public:
    explicit XShadingNode(XModel* model);

    // Clears every input driven by the dying node.
    bool NodeDeath(uint32_t dyingId) override;
    // Under delete flag 4, adds the materials that this node's inputs drive and
    // that no other shading node's input refers to.
    void PreDelete(XIdSet& ids) override;

    // Inputs of the model's other shading nodes (and not of the node skipId,
    // when given) that this node drives.
    uint32_t CountInputReferences(uint32_t skipId = 0) const;

    uint32_t GetNumInputs() const { return m_inputs.Size(); }
    XShadingInput* GetInput(uint32_t index) const { return index < m_inputs.Size() ? m_inputs[index] : nullptr; }
    // The node that drives an input, seen as a shading node; null when none.
    XShadingNode* ConnectedNode(const XShadingInput& input) const;

protected:
    // The node of the model with this id when it is of the type; else null.
    XBase* NodeOfType(uint32_t id, int type) const;
    // The list does not own its inputs: the derived classes do.
    void RegisterInput(XShadingInput* input) { m_inputs.PushBack(input); }
    void UnregisterInput(XShadingInput* input);

private:
    XArray<XShadingInput*> m_inputs;
};

} // namespace VRQ
