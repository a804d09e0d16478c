#pragma once
// A node's typed user attributes with their connections to attributes of other
// nodes. Both file forms carry them: in binary inside the node's record, in text
// as the EXTRA_ATTRIBUTES block (and the CONNECTIONS block, see Base.h).
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "Array.h"
#include "FileIO.h"
#include "TextStream.h"
#include "Types.h"

namespace VRQ {

class XBase;
class XModel;

// Value type ids; they share the number space of node type ids.
enum ExtraAttributeType : int {
    kAttrUnknown = 135, // a type word outside the table: no value
    kAttrBool = 136,
    kAttrColour,
    kAttrFloat,
    kAttrFloat2,
    kAttrFloat3,
    kAttrFloat4,
    kAttrInt,
    kAttrInt2,
    kAttrInt3,
    kAttrInt4,
    kAttrString,
    kAttrMessage,
    kAttrMatrix,
    kAttrVectorBool, // 149
    kAttrVectorColour,
    kAttrVectorFloat,
    kAttrVectorFloat2,
    kAttrVectorFloat3,
    kAttrVectorFloat4,
    kAttrVectorInt,
    kAttrVectorInt2,
    kAttrVectorInt3,
    kAttrVectorInt4,
    kAttrVectorString,
    kAttrVectorMessage, // an element count without elements
    kAttrVectorMatrix,  // 161
};

// The text type word of a value type ("bool", "vector<int3>"); null outside the table.
const char* ExtraAttributeTypeWord(int type);
// The value type of a text type word (exact, case-sensitive); kAttrUnknown otherwise.
int ExtraAttributeTypeOfWord(const std::string& word);

// A message attribute holds nothing.
struct XAttrMessage {};
// A vector<message> attribute holds only its element count.
struct XAttrMessageCount {
    uint32_t count = 0;
};

// The value of each type, at index type - 135 (index 0: no value).
using XAttrValue =
    std::variant<std::monostate, uint8_t, XColour, float, XFloat2, XVector3, XFloat4, int32_t, XInt2, XInt3, XInt4,
                 std::string, XAttrMessage, XMatrix, XArray<uint8_t>, XArray<XColour>, XArray<float>, XArray<XFloat2>,
                 XArray<XVector3>, XArray<XFloat4>, XArray<int32_t>, XArray<XInt2>, XArray<XInt3>, XArray<XInt4>,
                 XArray<std::string>, XAttrMessageCount, XArray<XMatrix>>;
template <int Type>
using XAttrValueOf = std::variant_alternative_t<Type - kAttrUnknown, XAttrValue>;

// One connection: the node (by id, in the same document) and attribute at the
// other end, and the element of this attribute it belongs to (0 for a single value).
struct XAttributeConnection {
    uint32_t nodeId = 0;
    uint32_t element = 0;
    std::string name;
};
using XConnectionList = XArray<XAttributeConnection>;

class XExtraAttribute {
public:
    XExtraAttribute();
    // Name, type and value; connections are never copied.
    XExtraAttribute(const XExtraAttribute& source);
    XExtraAttribute& operator=(const XExtraAttribute&) = delete;
    ~XExtraAttribute();

    // Drops the value and every connection.
    void Release();
    // Discards value and connections and gives the type's initial value.
    void SetType(int type);
    int GetType() const { return m_type; }
    const char* GetName() const { return m_name.c_str(); }
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

    // The value when the attribute is of that type, else null:
    //   attribute.Value<kAttrFloat3>() -> XVector3*
    template <int Type>
    XAttrValueOf<Type>* Value() {
        return std::get_if<Type - kAttrUnknown>(&m_value);
    }
    template <int Type>
    const XAttrValueOf<Type>* Value() const {
        return std::get_if<Type - kAttrUnknown>(&m_value);
    }

    bool IsArray() const { return m_type >= kAttrVectorBool && m_type <= kAttrVectorMatrix; }
    uint32_t GetNumElements() const;

    // Connection queries for one element.
    bool HasInput(uint32_t element) const;
    bool HasOutput(uint32_t element) const;
    uint32_t GetNumOutputs(uint32_t element) const;
    XBase* GetInputNode(const XModel* model, uint32_t element) const;
    std::string GetInputName(uint32_t element) const;
    // The j-th output of the element, counting only that element's outputs.
    XBase* GetOutputNode(const XModel* model, uint32_t element, uint32_t j) const;
    std::string GetOutputName(uint32_t element, uint32_t j) const;
    // Replaces the element's input.
    void SetInput(uint32_t nodeId, uint32_t element, const std::string& name);
    bool RemoveInput(uint32_t element);
    void AddOutput(uint32_t nodeId, uint32_t element, const std::string& name);
    const XConnectionList* Inputs() const { return m_inputs.get(); }
    const XConnectionList* Outputs() const { return m_outputs.get(); }

    // The binary record: type, name, value, then the connections.
    bool DoData(XFileIO& io, XModel* model);
    uint32_t GetDataSize() const;
    // Drops the connections to a dying node, as the document's delete flags say.
    void NodeDeath(XModel* model, uint32_t nodeId);

    // The text after the name in the EXTRA_ATTRIBUTES block; nothing for a type
    // outside the table.
    void WriteText(XTextOut& out) const;
    // The value after the type word; false when a brace of an array is missing.
    bool ReadText(XTextIn& in);

private:
    const XAttributeConnection* FindOutput(uint32_t element, uint32_t j) const;

    int m_type = kAttrBool;
    XAttrValue m_value;
    std::unique_ptr<XConnectionList> m_inputs;
    std::unique_ptr<XConnectionList> m_outputs;
    std::string m_name = "default";
};

class XExtraAttributes {
public:
    XExtraAttributes() = default;
    // Copies every attribute; connections are never copied.
    XExtraAttributes(const XExtraAttributes& source);
    ~XExtraAttributes();
    XExtraAttributes& operator=(const XExtraAttributes&) = delete;

    uint32_t Count() const { return m_attributes.Size(); }
    XExtraAttribute* At(uint32_t index) const { return m_attributes[index]; }
    // Appends an attribute (owned) and returns it.
    XExtraAttribute* Add(XExtraAttribute* attribute);
    // The first attribute of that name, or null.
    XExtraAttribute* Find(const char* name) const;
    bool HasConnections() const;

    uint32_t GetDataSize() const;
    bool DoData(XFileIO& io, XModel* model);
    void NodeDeath(XModel* model, uint32_t nodeId);

    // The EXTRA_ATTRIBUTES block; nothing for an empty list.
    bool Write(XTextOut& out) const;
    // The block's body after its keyword. An attribute of a type the text form does not know is
    // skipped (the rest of its line, and a braced block after it) with a warning naming it and
    // the node (owner).
    bool Read(XTextIn& in, const std::string& owner);

private:
    XArray<XExtraAttribute*> m_attributes;
};

// The next double-quoted text of a line, escapes resolved.
std::string ReadEscapedString(XTextIn& in);
// Text with the escapes of quoted attribute strings.
void WriteEscapedString(XTextOut& out, const std::string& text);

} // namespace VRQ
