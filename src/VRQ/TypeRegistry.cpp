/*
 * Holds the single registry of node types behind one static pointer and answers lookups by id,
 * type name and chunk keyword. InitSdk creates the registry, wraps each row of kBuiltinTypes in a
 * type info and registers it; ReleaseSdk deletes it all again. The free functions below go through
 * that shared pointer and give a fallback answer while it is null, so they can be called before
 * start-up and after shut-down. Creating a node runs from a lookup to the type info's Create and
 * on to the creator in its table row.
 */
#include "TypeRegistry.h"

#include <cctype>

#include "Logger.h"
#include "TypeTable.h"

namespace VRQ {

namespace {
// Returns the pointer by reference so that CreateTypeRegistry and DestroyTypeRegistry can assign
// through it.
XTypeRegistry*& Registry() {
    static XTypeRegistry* registry = nullptr;
    return registry;
}

// One type info per table row.
class XTableTypeInfo final : public XTypeInfo {
public:
    // The row is kept by reference and must outlive this object. Name and keyword are copied
    // because the interface hands out std::string references, while the row holds only C strings.
    explicit XTableTypeInfo(const XBuiltinType& row) : m_row(row), m_name(row.name), m_keyword(row.keyword) {}
    int TypeId() const override { return m_row.id; }
    const std::string& TypeName() const override { return m_name; }
    const std::string& ChunkKeyword() const override { return m_keyword; }
    XBase* Create(XModel* model) const override { return m_row.create ? m_row.create(model) : nullptr; }

private:
    const XBuiltinType& m_row;
    std::string m_name;
    std::string m_keyword;
};
} // namespace

XTypeRegistry::XTypeRegistry() = default;

// The registry owns the type infos, the translators and their records; the three maps only repeat
// pointers from m_types. A record does not delete its translator, so that goes first.
XTypeRegistry::~XTypeRegistry() {
    for (XTypeInfo* info : m_types) delete info;
    for (XFileTranslator* record : m_translators) {
        delete record->translator;
        delete record;
    }
}

bool XTypeRegistry::Register(XTypeInfo* info) {
    // Both checks come before the first insertion, so a refused type leaves the registry unchanged
    // and still belongs to the caller. The keyword is not checked: emplace keeps an existing
    // entry, so the first type registered under it goes on answering.
    if (FindTypeById(info->TypeId()) || FindTypeByName(info->TypeName())) {
        GetLogger()->Logf(kLogError, "Type info clashes with previous entry %s", info->TypeName().c_str());
        return false;
    }
    m_types.PushBack(info);
    m_byId.emplace(info->TypeId(), info);
    m_byName.emplace(info->TypeName(), info);
    m_byKeyword.emplace(info->ChunkKeyword(), info);
    return true;
}

namespace {
template <class Key>
XTypeInfo* Lookup(const std::unordered_map<Key, XTypeInfo*>& index, const Key& key) {
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}
} // namespace

XTypeInfo* XTypeRegistry::FindTypeById(int id) const { return Lookup(m_byId, id); }

XTypeInfo* XTypeRegistry::FindTypeByName(const std::string& name) const { return Lookup(m_byName, name); }

XTypeInfo* XTypeRegistry::FindTypeByKeyword(const std::string& keyword) const { return Lookup(m_byKeyword, keyword); }

XTranslator* XTypeRegistry::FindTranslator(const char* path) const {
    std::string p(path ? path : "");
    // Keeps size() - 3 from wrapping below zero; a null path arrives here as an empty string.
    if (p.size() < 3) return nullptr;
    std::string ext = p.substr(p.size() - 3);
    // Only the path's ending is lowered, so "scene.OBJ" matches a record stored as "obj" but not
    // one stored as "OBJ". The unsigned char cast keeps negative char values out of tolower.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (XFileTranslator* record : m_translators)
        if (record->extension == ext) return record->translator;
    return nullptr;
}

void XTypeRegistry::AddTranslator(XTranslator* translator, const std::string& extension) {
    XFileTranslator* record = new XFileTranslator;
    record->translator = translator;
    record->extension = extension;
    m_translators.PushBack(record);
}

void CreateTypeRegistry(XLogger* logger) {
    // A second start-up drops the old registry, and type info pointers taken from it dangle. The
    // logger is set before InitSdk registers anything, so clash messages reach it.
    DestroyTypeRegistry();
    Registry() = new XTypeRegistry;
    SetLogger(logger);
}

void DestroyTypeRegistry() {
    delete Registry();
    Registry() = nullptr;
}

XTypeRegistry* GetTypeRegistry() { return Registry(); }

bool RegisterType(XTypeInfo* info) { return Registry() ? Registry()->Register(info) : false; }

bool InitSdk(XLogger* logger) {
    CreateTypeRegistry(logger);
    for (size_t i = 0; i < kBuiltinTypeCount; ++i) {
        XTypeInfo* info = new XTableTypeInfo(kBuiltinTypes[i]);
        if (!RegisterType(info)) {
            GetLogger()->Logf(kLogError, "Registering failed %s", info->TypeName().c_str());
            // Register took no ownership of a refused info, so it is freed here, after the message
            // has read its name.
            delete info;
        }
    }
    return true;
}

bool ReleaseSdk() {
    DestroyTypeRegistry();
    return true;
}

// Answers 28 for "MESH", 173 without a registry and 0 for an unknown keyword; 0 is also the id of
// the "base" row.
int TypeOfKeyword(const char* keyword) {
    if (!Registry()) return kTypeNoRegistry;
    XTypeInfo* info = Registry()->FindTypeByKeyword(keyword ? keyword : "");
    return info ? info->TypeId() : 0;
}

std::string KeywordOfType(int id) {
    if (!Registry()) return "invalid";
    if (XTypeInfo* info = Registry()->FindTypeById(id)) return info->ChunkKeyword();
    // Reached only when no registered type has the id, so a table row numbered 162 would take the
    // place of "INFO".
    return id == kTypeInfoChunk ? "INFO" : "";
}

std::string TypeNameOfType(int id) {
    if (!Registry()) return "invalid";
    XTypeInfo* info = Registry()->FindTypeById(id);
    return info ? info->TypeName() : "";
}

// Null can mean no registry, an unknown id, or a type without a creator, such as 103.
XBase* CreateNodeOfType(int id, XModel* model) {
    if (!Registry()) return nullptr;
    XTypeInfo* info = Registry()->FindTypeById(id);
    return info ? info->Create(model) : nullptr;
}

XBase* CreateNodeOfKeyword(const char* keyword, XModel* model) {
    if (!Registry() || !keyword || !*keyword) return nullptr;
    XTypeInfo* info = Registry()->FindTypeByKeyword(keyword);
    return info ? info->Create(model) : nullptr;
}

std::string HeaderIdText() {
    // The second id is written before the first, with '#' between them and '|' at the end.
    XTypeRegistry* registry = Registry();
    if (!registry) return "0000#00000000|";
    return registry->SecondHeaderId() + "#" + registry->FirstHeaderId() + "|";
}

bool ImportWithTranslator(const char* path, XModel* model) {
    if (!Registry()) return false;
    XTranslator* translator = Registry()->FindTranslator(path);
    // False covers a missing registry, no matching extension, a translator that cannot import, and
    // a failed import alike.
    if (!translator || !translator->CanImport()) return false;
    return translator->Import(path, model);
}

} // namespace VRQ
