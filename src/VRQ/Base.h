#pragma once
// The root of every node: id, name, optional extra attributes, owning document,
// optional inherited-type definition, and the operations every node kind shares.
#include <cstdint>
#include <set>
#include <string>

#include "Array.h"
#include "Fields.h"
#include "FileIO.h"
#include "PropertyAccessor.h"
#include "TextStream.h"

namespace VRQ {

class XModel;
class XExtraAttributes;
class XExtraAttribute;
class XInheritedNode;
class XReferenceKinds;

// Told when a node is destroyed.
class XNodeListener {
public:
    virtual ~XNodeListener() = default;
    virtual void OnNodeDestroyed() = 0;
};

using XIdSet = std::set<uint32_t>;

class XBase {
public:
    static constexpr int kTypeId = 0;

    explicit XBase(XModel* model);
    virtual ~XBase();
    XBase(const XBase&) = delete;
    XBase& operator=(const XBase&) = delete;

    virtual const XPropertyAccessor& GetPropertyAccessor() const;
    virtual int GetApiType() const { return kTypeId; }
    // Checked down-cast: this node when it is of the type or derives from it.
    virtual XBase* HasFn(int type) { return type == kTypeId ? this : nullptr; }
    // Size of the node's binary chunk, its 8-byte header included.
    virtual uint32_t GetDataSize();
    virtual bool NodeDeath(uint32_t dyingId);
    virtual void PreDelete(XIdSet& ids) { (void)ids; }
    virtual bool DoData(XFileIO& io);
    // Makes this node a copy of source, a node of the same class (any other node
    // leaves it as it is): every described field (CopyFields.h). A class whose copy
    // holds more or less than its fields overrides it: parts the copy's reading
    // must find in place go before the base class's DoCopy, references re-pointed
    // and parts left with the source after it.
    virtual void DoCopy(XBase* source);
    virtual bool WriteChunk(XTextOut& out);
    virtual bool ReadChunk(XTextIn& in);
    virtual void PostLoad() {}
    // After a load: names each reference whose kind the node demands (see ReferenceKinds.h).
    virtual void CheckReferenceKinds(const XReferenceKinds& check) const { (void)check; }
    // The node's own fields after the base part, in file order (see Fields.h).
    // The default GetDataSize, DoData, WriteChunk and ReadChunk run on it.
    virtual bool DescribeFields(XFields& fields) { (void)fields; return true; }
    // Whether the file form (text or binary) carries the node as it is, so that its chunk reads
    // back as it was written: a save checks every node first and fails on one that logs here
    // what is wrong.
    virtual bool CanBeSaved(bool asText) const { (void)asText; return true; }
    // What of the node the binary form has no place for, said by a binary save; null for nothing.
    virtual const char* LostInBinary() const { return nullptr; }
    // The chunk keyword of a custom node type; null for every built-in class.
    virtual const char* CustomKeyword() const { return nullptr; }

    uint32_t GetId() const { return m_id; }
    const char* GetName() const { return m_name.c_str(); }
    const std::string& Name() const { return m_name; }
    XModel* GetModel() const { return m_model; }
    bool HasNode(uint32_t id) const;
    bool IsInModel(XBase* node) const;
    int ApiType() const { return GetApiType(); }
    XBase* HasType(int type) { return HasFn(type); }

    XExtraAttributes* GetExtraAttributes() const { return m_extraAttributes; }
    // Replaces the node's extra attributes (owned); null removes them.
    void SetExtraAttributes(XExtraAttributes* attributes);
    XExtraAttribute* FindExtraAttribute(const char* name) const;

    XInheritedNode* GetInheritedType() const { return m_inheritedType; }
    void SetInheritedType(XInheritedNode* definition) { m_inheritedType = definition; }

    // What the node's accessor answers; "" or 0 for a property the class lacks.
    std::string GetPropertyName(uint32_t id) const;
    int GetPropertyType(uint32_t id) const;
    uint32_t GetPropertyId(const std::string& name) const;
    // Through the accessor's float-array getter; out is left alone unless it serves the id.
    bool GetFloatArrayProperty(uint32_t id, XArray<float>& out);

    // A copy in the same document under a unique name; null for unregistered types.
    XBase* Clone();
    // tag goes into the reserved byte (a custom node's definition, NewNodeTags).
    bool WriteBinaryHeader(XFileIO& io, uint8_t tag = 0);

    // The keyword this node's chunk is written under.
    std::string ChunkKeyword() const;
    bool WriteChunkHeader(XTextOut& out);
    bool ReadChunkHeader(XTextIn& in);
    bool WriteChunkFooter(XTextOut& out);
    bool ReadChunkFooter(XTextIn& in);
    bool WriteNode(XTextOut& out);
    bool ReadNode(XTextIn& in);
    bool WriteConnections(XTextOut& out);
    bool ReadConnections(XTextIn& in);

    void AddListener(XNodeListener* listener) { m_listeners.PushBack(listener); }
    void RemoveListener(XNodeListener* listener);

    // Set by the document, which hands out ids and names.
    void SetId(uint32_t id) { m_id = id; }
    void SetName(const std::string& name) { m_name = name; }

protected:
    // Whether DoCopy takes from source: another node of this node's own class.
    bool IsCopySource(XBase* source) const;
    // The fields DoCopy takes through the description; a class whose own part
    // copies another way describes its bases' fields alone here.
    virtual bool DescribeCopiedFields(XFields& fields) { return DescribeFields(fields); }
    // Whether the extra attributes go into a file now (they exist and save flag 64 is set).
    bool WritesExtraAttributes() const;

private:
    uint32_t m_id = 0;
    std::string m_name;
    XExtraAttributes* m_extraAttributes = nullptr;
    XModel* m_model;
    XInheritedNode* m_inheritedType = nullptr;
    XArray<XNodeListener*> m_listeners;
};

// States a node class's type id, the further abstract ids it answers for, and
// its base class; the class itself states only its own fields and behaviour.
// A class with a property table answers with its own accessor, any other with
// its base class's.
template <class Base, int TypeId, int... AlsoAnswers>
class XNode : public Base {
public:
    static constexpr int kTypeId = TypeId;
    using Base::Base;
    const XPropertyAccessor& GetPropertyAccessor() const override {
        const XPropertyAccessor* own = OwnPropertyAccessor(TypeId);
        return own ? *own : Base::GetPropertyAccessor();
    }
    int GetApiType() const override { return TypeId; }
    XBase* HasFn(int type) override {
        if (type == TypeId || ((type == AlsoAnswers) || ...)) return this;
        return Base::HasFn(type);
    }
};

// The node as T when it is of T's type or derives from it, else null.
template <class T>
T* NodeCast(XBase* node) {
    return node ? static_cast<T*>(node->HasFn(T::kTypeId)) : nullptr;
}

} // namespace VRQ
