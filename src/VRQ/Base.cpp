/*
 * Carries what all nodes share: the file forms, copying, extra attributes, property lookup and
 * listeners. A class describes its fields once in DescribeFields, and the size count, the binary
 * form and the text form each run that description with their own XFields visitor. A text chunk is
 * header, body and footer, which WriteNode and ReadNode take in that order. In binary,
 * WriteBinaryHeader has to run before DoData, because on reading it creates the extra attributes
 * that DoData then fills.
 */
#include "Base.h"

#include <typeinfo>

#include "CopyFields.h"
#include "ExtraAttributes.h"
#include "InheritedNode.h"
#include "Logger.h"
#include "Model.h"
#include "PropertyAccessor.h"
#include "TypeRegistry.h"

namespace VRQ {

XBase::XBase(XModel* model) : m_model(model) {}

// The node owns its extra attributes alone; the model, the inherited type and the listeners are
// left to others.
XBase::~XBase() {
    delete m_extraAttributes;
    m_extraAttributes = nullptr;
    // A listener may detach itself while it is told.
    XArray<XNodeListener*> listeners(m_listeners);
    for (XNodeListener* listener : listeners) listener->OnNodeDestroyed();
}

const XPropertyAccessor& XBase::GetPropertyAccessor() const { return BasePropertyAccessor(); }

bool XBase::WritesExtraAttributes() const {
    return m_extraAttributes && m_model && m_model->GetSaveFlags().Test(kSaveExtraAttributes);
}

uint32_t XBase::GetDataSize() {
    // Summed in 64 bits so that a total past the 32-bit limit shows instead of wrapping. A
    // five-character name starts the count at 19.
    uint64_t size = m_name.size() + 14;
    if (WritesExtraAttributes()) size += m_extraAttributes->GetDataSize();
    XSizeFields fields(m_model);
    DescribeFields(fields);
    size += fields.Bytes();
    // The chunk header holds 32 bits: a larger node cannot be written (0 refuses it).
    return size > UINT32_MAX ? 0 : static_cast<uint32_t>(size);
}

bool XBase::NodeDeath(uint32_t dyingId) {
    if (m_extraAttributes) m_extraAttributes->NodeDeath(m_model, dyingId);
    return true;
}

bool XBase::DoData(XFileIO& io) {
    if (!io.DoData(m_name)) return false;
    SanitiseName(m_name);
    if (io.IsReading()) CleanWord(m_name);
    if (io.DoData(&m_id) != 1) return false;
    // Writing asks the save flag, as the chunk header's flag did, so the two agree. Reading goes
    // by the object that WriteBinaryHeader made when that flag was set.
    bool extra = io.IsWriting() ? WritesExtraAttributes() : m_extraAttributes != nullptr;
    if (extra && !m_extraAttributes->DoData(io, m_model)) return false;
    XBinaryFields fields(io, m_model);
    return DescribeFields(fields);
}

bool XBase::WriteChunk(XTextOut& out) {
    XTextWriteFields fields(out, m_model);
    return DescribeFields(fields) && out.Good();
}

bool XBase::ReadChunk(XTextIn& in) {
    XTextReadFields fields(in, m_model);
    return DescribeFields(fields) && in.Good();
}

bool XBase::HasNode(uint32_t id) const { return m_model && m_model->HasNode(id); }
bool XBase::IsInModel(XBase* node) const { return m_model && m_model->IsInModel(node); }

void XBase::SetExtraAttributes(XExtraAttributes* attributes) {
    if (attributes == m_extraAttributes) return;
    delete m_extraAttributes;
    m_extraAttributes = attributes;
}

XExtraAttribute* XBase::FindExtraAttribute(const char* name) const {
    return m_extraAttributes ? m_extraAttributes->Find(name) : nullptr;
}

namespace {
// Ids beyond the accessor's range name no property.
int32_t AccessorId(uint32_t id) { return id > INT32_MAX ? -1 : static_cast<int32_t>(id); }
} // namespace

std::string XBase::GetPropertyName(uint32_t id) const { return GetPropertyAccessor().GetPropertyName(AccessorId(id)); }
int XBase::GetPropertyType(uint32_t id) const { return GetPropertyAccessor().GetPropertyType(AccessorId(id)); }
uint32_t XBase::GetPropertyId(const std::string& name) const {
    // A negative answer wraps to a value above INT32_MAX, which AccessorId maps back to -1 when
    // the id is passed in again.
    return static_cast<uint32_t>(GetPropertyAccessor().GetPropertyId(name));
}

bool XBase::GetFloatArrayProperty(uint32_t id, XArray<float>& out) {
    // The property is read from the node the model holds under this id, which need not be this
    // object; this node serves when there is no model or no such node.
    XBase* self = m_model ? m_model->FindNode(m_id) : this;
    return GetPropertyAccessor().GetProperty(self ? self : this, AccessorId(id), out);
}

bool XBase::IsCopySource(XBase* source) const {
    // typeid compares the full run-time class, so a node of a derived class is refused as well.
    return source && source != this && typeid(*source) == typeid(*this);
}

void XBase::DoCopy(XBase* source) {
    if (!IsCopySource(source)) return;
    // A failure part way is only logged: the fields already taken stay in this node.
    if (!CopyDescribed(*this, *source, [](XBase& node, XFields& f) { return node.DescribeCopiedFields(f); }))
        GetLogger()->Logf(kLogWarning, "XBase::DoCopy : %s took only part of the fields of %s", m_name.c_str(),
                          source->GetName());
}

XBase* XBase::Clone() {
    if (!m_model) return nullptr;
    XBase* copy = m_model->CreateNamedNode(GetApiType(), m_name);
    if (!copy) return nullptr;
    // Each node deletes its own attributes, so the clone gets a separate object, not the pointer.
    if (m_extraAttributes) copy->SetExtraAttributes(new XExtraAttributes(*m_extraAttributes));
    copy->DoCopy(this);
    return copy;
}

bool XBase::WriteBinaryHeader(XFileIO& io, uint8_t tag) {
    XChunkHeader header;
    if (io.IsWriting()) {
        header.reserved = tag;
        // An inherited type's id takes the place of the class's own id.
        header.type = static_cast<uint16_t>(m_inheritedType ? m_inheritedType->GetTypeId() : GetApiType());
        header.hasExtraAttributes = WritesExtraAttributes() ? 1 : 0;
        header.size = GetDataSize();
        // GetDataSize answers 0 for a node too large for 32 bits, and 0 is below the 8 header
        // bytes.
        if (header.size < sizeof(XChunkHeader)) {
            GetLogger()->Logf(kLogError, "Node %s does not fit in a binary chunk of at most 4 GiB", m_name.c_str());
            return false;
        }
    }
    uint32_t moved = io.DoData(&header);
    if (moved != 1) return false;
    if (io.IsReading() && header.hasExtraAttributes) SetExtraAttributes(new XExtraAttributes);
    return true;
}

void XBase::RemoveListener(XNodeListener* listener) {
    // A listener that is not in the list is ignored; one added twice needs two removals.
    int64_t at = m_listeners.Find(listener);
    if (at >= 0) m_listeners.Erase(static_cast<uint32_t>(at));
}

// ---- text chunk frame ----

std::string XBase::ChunkKeyword() const {
    // The inherited definition wins over the custom keyword, and the registered keyword comes
    // last.
    if (m_inheritedType) return m_inheritedType->GetHeader();
    if (const char* custom = CustomKeyword()) return custom;
    return KeywordOfType(GetApiType());
}

bool XBase::WriteChunkHeader(XTextOut& out) {
    if (m_id == 0) return false;
    out << ChunkKeyword() << ' ' << m_name << "\n{\n\tid " << m_id << '\n';
    return out.Good();
}

// ReadAsciiChunks has already taken the keyword and the name, so reading starts at the brace.
bool XBase::ReadChunkHeader(XTextIn& in) {
    std::string word;
    in.ReadWord(word);
    if (word.empty() || word[0] != '{') {
        GetLogger()->Logf(kLogError, "File IO error, malformed chunk header in chunk %s", word.c_str());
        return false;
    }
    if (!in.ReadWord(word) || word.compare(0, 2, "id") != 0) return false;
    return in.Read(m_id);
}

bool XBase::WriteChunkFooter(XTextOut& out) {
    if (WritesExtraAttributes()) {
        // Connections go out only behind extra attributes, since ReadChunkFooter takes them only
        // once the node has some.
        m_extraAttributes->Write(out);
        WriteConnections(out);
    }
    out << "}\n";
    return out.Good();
}

bool XBase::ReadChunkFooter(XTextIn& in) {
    std::string word;
    if (!in.ReadWord(word)) return false;
    // A closing brace at the very end of the input closes the chunk.
    if (word == "}") return true;
    bool warned = false;
    while (true) {
        if (word == "EXTRA_ATTRIBUTES") {
            XExtraAttributes* attributes = new XExtraAttributes;
            SetExtraAttributes(attributes);
            attributes->Read(in, m_name);
        } else if (word == "CONNECTIONS" && m_extraAttributes) {
            ReadConnections(in);
        }
        if (!in.ReadWord(word)) {
            GetLogger()->Log(kLogError, in.AtEnd() ? "Unexpected end of file" : "corrupt file");
            return false;
        }
        // Depth is not counted. If chunk A lost its brace and B follows, B's words are skipped,
        // B's brace closes A, and loading goes on after B.
        if (!word.empty() && word[0] == '}') return true;
        // Words past the body are skipped; a block among them is most likely the
        // next chunk, taken in because this one lost its closing brace.
        if (word[0] == '{' && !warned) {
            GetLogger()->Logf(kLogWarning,
                              "XBase::ReadChunkFooter : the chunk of id %u holds a block it does not know; its words "
                              "are skipped",
                              m_id);
            warned = true;
        }
    }
}

bool XBase::WriteNode(XTextOut& out) {
    return WriteChunkHeader(out) && WriteChunk(out) && WriteChunkFooter(out);
}

// The first part that fails stops the rest and leaves the node partly filled; ReadAsciiChunks then
// deletes it.
bool XBase::ReadNode(XTextIn& in) {
    return ReadChunkHeader(in) && ReadChunk(in) && ReadChunkFooter(in);
}

} // namespace VRQ
