/*
 * Holds a custom node type's definition (its kind, type name and header word), carries it through
 * the text and binary forms, and makes nodes of it. One table ties each kind to its text word and
 * type id, and the lookups, Read and Write go through it, while CreateNode picks the class with
 * its own switch. In binary, the size WriteBinaryHeader announces comes from the current strings,
 * so they must not change before DoData writes them.
 */
#include "NewNode.h"

#include <utility>

#include "CustomNode.h"
#include "Logger.h"

namespace VRQ {

namespace {
struct KindWord {
    uint32_t kind;
    const char* word;
    int typeId; // of the kind's custom class
};
// kNone has no row, so each lookup settles it apart from the table. A kind added here also needs a
// case in CreateNode.
const KindWord kKindWords[] = {
    {XNewNode::kMaterial, "material", 17},   {XNewNode::kObject, "object", 85},   {XNewNode::kLight, "light", 84},
    {XNewNode::kTransform, "transform", 88}, {XNewNode::kEmitter, "emitter", 102}, {XNewNode::kField, "field", 104},
    {XNewNode::kDeformer, "deformer", 115},  {XNewNode::kAnim, "anim", 134},      {XNewNode::kHwShader, "hw_shader", 19},
};
constexpr int kCustomBaseNodeType = 1;

// The line passed is the caller's, so a report tells which keyword check in Read failed.
bool Expect(const char* key, XTextIn& in, int line) {
    std::string word;
    if (CheckKeyword(key, in, word)) return true;
    return ReportExpected(key, word, "NewNode", line);
}
} // namespace

const char* XNewNode::WordOfKind(uint32_t kind) {
    for (const KindWord& k : kKindWords)
        if (k.kind == kind) return k.word;
    return "none";
}

int XNewNode::TypeIdOfKind(uint32_t kind) {
    if (kind == kNone) return kCustomBaseNodeType;
    for (const KindWord& k : kKindWords)
        if (k.kind == kind) return k.typeId;
    // No row has type id 0, so it marks a kind value outside the known set.
    return 0;
}

uint32_t XNewNode::KindOfWord(const std::string& word) {
    for (const KindWord& k : kKindWords)
        if (word == k.word) return k.kind;
    // An unknown word is no error: "none" and, say, "camera" both end here.
    return kNone;
}

// Starts at base_type, so the NEW_NODE word and the opening brace that Write puts out must already
// be consumed. The three entries are taken in fixed order; a failure part way can leave the names
// set but the kind unchanged.
bool XNewNode::Read(XTextIn& in) {
    std::string base;
    if (!Expect("base_type", in, __LINE__) || !in.ReadWord(base)) return false;
    if (!Expect("type_name", in, __LINE__) || !in.ReadWord(m_typeName)) return false;
    if (!Expect("header", in, __LINE__) || !in.ReadWord(m_header)) return false;
    if (!Expect("}", in, __LINE__)) return false;
    m_kind = KindOfWord(base);
    return true;
}

bool XNewNode::Write(XTextOut& out) const {
    // The text form reads each as one word: a blank or a control character would split it.
    const std::pair<const char*, const std::string*> words[] = {{"type_name", &m_typeName}, {"header", &m_header}};
    for (const auto& word : words) {
        std::string clean = *word.second;
        CleanWord(clean);
        // A word is fit only if cleaning leaves it as it was: "my type" becomes "my_type",
        // differs, and fails the write before anything is put out.
        if (clean == *word.second) continue;
        GetLogger()->Logf(kLogError,
                          "The NEW_NODE %s \"%s\" holds a blank or a control character (shown as '_'), which the "
                          "text form cannot carry",
                          word.first, clean.c_str());
        return false;
    }
    out << "NEW_NODE\n{\n\tbase_type " << WordOfKind(m_kind) << "\n\ttype_name " << m_typeName << "\n\theader "
        << m_header << "\n}\n";
    return true;
}

uint32_t XNewNode::GetDataSize() const { return static_cast<uint32_t>(m_header.size() + m_typeName.size() + 16); }

bool XNewNode::WriteBinaryHeader(XFileIO& io) const {
    XChunkHeader header;
    header.type = 4097;
    header.size = GetDataSize();
    return io.DoData(&header) == 1;
}

// Serves both directions; the order of the three fields is the binary layout, and the first
// failure stops the rest.
bool XNewNode::DoData(XFileIO& io) {
    if (!(io.DoData(m_header) && io.DoData(m_typeName) && io.DoData(&m_kind) == 1)) return false;
    // Cleaned as every word read from binary, so that the text form can carry them.
    if (io.IsReading()) {
        CleanWord(m_header);
        CleanWord(m_typeName);
    }
    return true;
}

XBase* XNewNode::CreateNode(XModel* model) {
    switch (m_kind) {
    case kNone: return new XCustomBaseNode(model, this);
    case kMaterial: return new XCustomMaterial(model, this);
    case kObject: return new XCustomObject(model, this);
    case kLight: return new XCustomLight(model, this);
    case kTransform: return new XCustomTransform(model, this);
    case kEmitter: return new XCustomEmitter(model, this);
    case kField: return new XCustomField(model, this);
    case kDeformer: return new XCustomDeformer(model, this);
    case kAnim: return new XCustomAnim(model, this);
    case kHwShader: return new XCustomHwShader(model, this);
    // DoData takes the kind from a file unchecked, so an unknown value can arrive here; callers
    // must expect null.
    default: return nullptr;
    }
}

} // namespace VRQ
