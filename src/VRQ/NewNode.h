#pragma once
// A NEW_NODE definition: a node type declared by a file, with the kind of
// built-in class it is built on, a type name and the chunk keyword (header) of
// its nodes.
#include <cstdint>
#include <string>

#include "FileIO.h"
#include "TextStream.h"

namespace VRQ {

class XBase;
class XModel;

class XNewNode {
public:
    // Kinds and the words that name them; kind 7 has no word and no class.
    enum Kind : uint32_t {
        kNone = 0,
        kMaterial = 1,
        kObject = 2,
        kLight = 3,
        kTransform = 4,
        kEmitter = 5,
        kField = 6,
        kDeformer = 8,
        kAnim = 9,
        kHwShader = 10,
    };

    uint32_t GetKind() const { return m_kind; }
    void SetKind(uint32_t kind) { m_kind = kind; }
    const std::string& GetTypeName() const { return m_typeName; }
    void SetTypeName(const std::string& name) { m_typeName = name; }
    const std::string& GetHeader() const { return m_header; }
    void SetHeader(const std::string& header) { m_header = header; }

    // After "NEW_NODE" and the opening brace.
    bool Read(XTextIn& in);
    bool Write(XTextOut& out) const;
    uint32_t GetDataSize() const;
    bool WriteBinaryHeader(XFileIO& io) const;
    bool DoData(XFileIO& io);
    // A custom node of the definition's kind; null for kind 7 or an unknown kind.
    XBase* CreateNode(XModel* model);

    static const char* WordOfKind(uint32_t kind);
    static uint32_t KindOfWord(const std::string& word);
    // The type id of the kind's custom nodes; 0 for a kind that makes none.
    static int TypeIdOfKind(uint32_t kind);

private:
    uint32_t m_kind = kNone;
    std::string m_typeName;
    std::string m_header;
};

} // namespace VRQ
