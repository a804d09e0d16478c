#pragma once
// The process-wide registry of node types: ids, type names, chunk keywords and
// creators. Type ids are written into every binary chunk header.
#include <string>
#include <unordered_map>

#include "Array.h"

namespace VRQ {

class XBase;
class XModel;
class XLogger;

class XTypeInfo {
public:
    virtual ~XTypeInfo() = default;
    virtual int TypeId() const = 0;
    virtual const std::string& TypeName() const = 0;
    virtual const std::string& ChunkKeyword() const = 0; // empty for an abstract type
    virtual XBase* Create(XModel* model) const = 0;      // null for an abstract type
};

// Imports a foreign file format into a model.
class XTranslator {
public:
    virtual ~XTranslator() = default;
    virtual bool Import(const char* path, XModel* model) = 0;
    virtual bool CanImport() const = 0;
};

struct XFileTranslator {
    XTranslator* translator = nullptr; // owned
    std::string extension;             // three lower-case letters
};

class XTypeRegistry {
public:
    XTypeRegistry();
    ~XTypeRegistry();
    XTypeRegistry(const XTypeRegistry&) = delete;
    XTypeRegistry& operator=(const XTypeRegistry&) = delete;

    bool Register(XTypeInfo* info);
    XTypeInfo* FindTypeById(int id) const;
    XTypeInfo* FindTypeByName(const std::string& name) const;
    XTypeInfo* FindTypeByKeyword(const std::string& keyword) const;
    XTranslator* FindTranslator(const char* path) const;
    // Takes ownership of the translator.
    void AddTranslator(XTranslator* translator, const std::string& extension);
    uint32_t Count() const { return m_types.Size(); }
    XTypeInfo* At(uint32_t index) const { return m_types[index]; }
    const std::string& FirstHeaderId() const { return m_firstHeaderId; }
    const std::string& SecondHeaderId() const { return m_secondHeaderId; }

private:
    XArray<XTypeInfo*> m_types;
    // Lookups without a scan; the first type registered under a key answers for it.
    std::unordered_map<int, XTypeInfo*> m_byId;
    std::unordered_map<std::string, XTypeInfo*> m_byName;
    std::unordered_map<std::string, XTypeInfo*> m_byKeyword;
    XArray<XFileTranslator*> m_translators;
    std::string m_firstHeaderId = "00000000";
    std::string m_secondHeaderId = "0000";
};

// Library start-up and shut-down.
bool InitSdk(XLogger* logger = nullptr);
bool ReleaseSdk();
void CreateTypeRegistry(XLogger* logger);
void DestroyTypeRegistry();
XTypeRegistry* GetTypeRegistry();
bool RegisterType(XTypeInfo* info);

int TypeOfKeyword(const char* keyword);
std::string KeywordOfType(int id);
std::string TypeNameOfType(int id);
XBase* CreateNodeOfType(int id, XModel* model);
XBase* CreateNodeOfKeyword(const char* keyword, XModel* model);
std::string HeaderIdText();
bool ImportWithTranslator(const char* path, XModel* model);

// Ids outside the registered table.
enum XReservedTypeId : int {
    kTypeInfoChunk = 162,
    kTypeNoRegistry = 173,
    kTypeInheritedDefinition = 4096,
    kTypeNewNodeDefinition = 4097,
    kTypeInheritedNodeBase = 0xD000,
};

} // namespace VRQ
