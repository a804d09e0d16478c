#pragma once
// An INHERITED_NODE definition: a built-in type under a chunk keyword of its own.
// Its nodes are ordinary nodes of the base type that remember the definition.
#include <cstdint>
#include <string>

#include "FileIO.h"
#include "TextStream.h"

namespace VRQ {

class XBase;
class XModel;

class XInheritedNode {
public:
    // Binary node type ids keep 12 bits for the index, so no more definitions can
    // be told apart there; text links nodes by header and has no such limit.
    static constexpr uint16_t kMaxDefinitions = 4096;

    // The index is the definition's position among the document's definitions.
    explicit XInheritedNode(uint16_t index) : m_index(index) {}
    uint16_t GetIndex() const { return m_index; }
    // The binary chunk type of this definition's nodes.
    int GetTypeId() const { return 0xD000 + m_index; }
    const std::string& GetHeader() const { return m_header; }
    uint32_t GetBaseType() const { return m_baseType; }

    // The chunk after "INHERITED_NODE" and its opening brace. The base type is a chunk
    // keyword, or a word stored files use for one (SKIN_CLUSTER, BOX, CONE, SPHERE);
    // NONE reads as a definition to drop.
    bool Read(XTextIn& in);
    bool IsDropped() const { return m_dropped; }
    // False, writing nothing, when the base type has no chunk keyword or the header is empty.
    bool Write(XTextOut& out) const;
    uint32_t GetDataSize() const { return static_cast<uint32_t>(m_header.size() + 14); }
    bool WriteBinaryHeader(XFileIO& io) const;
    bool DoData(XFileIO& io);
    // A node of the base type; null when the base type has no creator.
    XBase* CreateNode(XModel* model);

private:
    // Refuses, with a message, a definition whose nodes' type id would be ambiguous.
    bool IndexFits() const;
    // Refuses, with a message, a header that text could not carry as the nodes'
    // keyword: a registered keyword, or not a single word.
    bool HeaderIsUsable() const;

    uint16_t m_index;
    std::string m_header;
    uint32_t m_baseType = 0;
    bool m_dropped = false;
};

} // namespace VRQ
