#pragma once
// An INHERITED_NODE definition: a built-in type under a chunk keyword of its own.
#include <cstdint>
#include <string>

#include "FileIO.h"
#include "TextStream.h"

namespace VRQ {

class XBase;
class XModel;

class XInheritedNode {
public:
    explicit XInheritedNode(int index) : m_index(index) {}
    int GetIndex() const { return m_index; }
    // The binary chunk type of this definition's nodes.
    int NodeTypeId() const { return 0xD000 + m_index; }
    const std::string& GetHeader() const { return m_header; }
    int GetBaseType() const { return m_baseType; }

    bool Read(XTextIn& in);
    bool Write(XTextOut& out) const;
    uint32_t GetDataSize() const;
    bool WriteBinaryHeader(XFileIO& io) const;
    bool DoData(XFileIO& io);
    // A node of the base type, linked to this definition; null when the base has no creator.
    XBase* CreateNode(XModel* model);

private:
    int m_index;
    std::string m_header;
    int m_baseType = 0;
};

} // namespace VRQ
