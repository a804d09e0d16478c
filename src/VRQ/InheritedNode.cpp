#include "InheritedNode.h"

#include "Base.h"
#include "Fields.h"
#include "Logger.h"
#include "Model.h"
#include "TypeRegistry.h"

namespace VRQ {

bool XInheritedNode::IndexFits() const {
    if (m_index < kMaxDefinitions) return true;
    GetLogger()->Logf(kLogError, "A binary file holds at most %u inherited node types", kMaxDefinitions);
    return false;
}

namespace {

// Base-type words that stored files hold for built-in types of another keyword.
struct BaseTypeWord {
    const char* word;
    const char* keyword;
};
const BaseTypeWord kBaseTypeWords[] = {
    {"SKIN_CLUSTER", "SKIN"}, {"BOX", "VOLUME_BOX"}, {"CONE", "VOLUME_CONE"}, {"SPHERE", "VOLUME_SPHERE"}};

int BaseTypeOfWord(const std::string& word) {
    if (const int type = TypeOfKeyword(word.c_str())) return type;
    for (const BaseTypeWord& row : kBaseTypeWords)
        if (word == row.word) return TypeOfKeyword(row.keyword);
    return 0;
}

} // namespace

bool XInheritedNode::Read(XTextIn& in) {
    XTextReadFields fields(in, nullptr);
    std::string word;
    if (!fields.Key("base_type") || !in.ReadWord(word)) return false;
    const int base = BaseTypeOfWord(word);
    // A definition of no base type declares nothing: it is read whole and dropped.
    m_dropped = base == 0 && word == "NONE";
    if (base == 0 && !m_dropped) return false;
    m_baseType = static_cast<uint32_t>(base);
    if (!fields.Key("header") || !in.ReadWord(m_header)) return false;
    return (m_dropped || HeaderIsUsable()) && fields.Key("}");
}

bool XInheritedNode::HeaderIsUsable() const {
    if (TypeOfKeyword(m_header.c_str()) != 0) {
        GetLogger()->Log(kLogError, "The inherited node type cannot use a reserved chunk name");
        return false;
    }
    // The header is the nodes' chunk keyword in text: one word.
    bool word = !m_header.empty();
    for (char c : m_header) word = word && !XTextIn::IsSpace(static_cast<unsigned char>(c));
    if (!word) GetLogger()->Logf(kLogError, "The inherited node type header \"%s\" is not a single word", m_header.c_str());
    return word;
}

bool XInheritedNode::Write(XTextOut& out) const {
    std::string keyword = KeywordOfType(static_cast<int>(m_baseType));
    if (keyword.empty() || m_header.empty()) return false;
    out << "INHERITED_NODE\n{\n\tbase_type " << keyword << "\n\theader " << m_header << "\n}\n";
    return out.Good();
}

bool XInheritedNode::WriteBinaryHeader(XFileIO& io) const {
    XChunkHeader header;
    if (io.IsWriting()) {
        if (!IndexFits()) return false;
        header.type = kTypeInheritedDefinition;
        header.size = GetDataSize();
    }
    return io.DoData(&header) == 1;
}

bool XInheritedNode::DoData(XFileIO& io) {
    if (io.DoData(&m_baseType) != 1 || !io.DoData(m_header)) return false;
    if (io.IsReading() && (!IndexFits() || !HeaderIsUsable())) return false;
    // As in text, a definition needs a registered base type with a chunk keyword;
    // this also keeps a definition from naming another definition's type.
    XTypeInfo* base = GetTypeRegistry() ? GetTypeRegistry()->FindTypeById(static_cast<int>(m_baseType)) : nullptr;
    if (io.IsReading() && (!base || base->ChunkKeyword().empty())) {
        GetLogger()->Logf(kLogError, "The inherited node type %s has no known base type (%u)", m_header.c_str(),
                          m_baseType);
        return false;
    }
    return true;
}

XBase* XInheritedNode::CreateNode(XModel* model) {
    // Only registered types: a definition never leads to another definition.
    return model ? model->CreateRegisteredNode(static_cast<int>(m_baseType)) : nullptr;
}

} // namespace VRQ
