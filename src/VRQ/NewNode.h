#pragma once
// A NEW_NODE definition: a custom node type with its kind, type name and chunk keyword.
#include <cstdint>
#include <string>

#include "FileIO.h"
#include "TextStream.h"

namespace VRQ {

class XBase;
class XModel;

class XNewNode {
public:
    const std::string& GetHeader() const { return m_header; }
    bool Read(XTextIn& in);
    bool Write(XTextOut& out) const;
    uint32_t GetDataSize() const;
    bool WriteBinaryHeader(XFileIO& io) const;
    bool DoData(XFileIO& io);
    XBase* CreateNode(XModel* model);

private:
    std::string m_header;
};

} // namespace VRQ
